-- What the workstation's service login may do, and nothing more: read the tables and
-- views its statements name, and call the functions its statements call. Those
-- functions run as the owner (security definer), so the login needs no right on what
-- they read and write; their search_path is fixed with pg_temp last, so objects a
-- session makes cannot stand in for the server's own. tests/server/workstation.pg compares
-- this list with the statements of server/README.md.

grant usage on schema documents, appl_scaner, appl_zrs_scaner, appl_user, appl_message,
                      appl_usl, types_criteries, dbms_lock, dbms_application_info
   to scan_workstation;

grant select on dual, "v$version", documents_tree, doc_properties, doc_events, vocabs
   to scan_workstation;

-- Pure functions of their arguments: callable as they are.
grant execute on function t_string_list(text[]),
                          t_docf_criteria(text, integer, integer, text, text, text)
   to scan_workstation;

do $$
declare
    f regprocedure;
begin
    foreach f in array array[
        -- the session and the user
        'dbms_application_info.set_module(text, text)',
        'dbms_application_info.set_client_info(text)',
        'documents.register_user(bigint, integer)',
        'appl_scaner.registration(text, text)',
        'documents.get_user_id()',
        'appl_user.get_user_filial(bigint)',
        -- lookups the workstation's own queries use
        'get_kind_id(text)',
        'get_dockindstree_id(text)',
        'get_doceventkind_id(text)',
        'get_docevent_kind_id(bigint, text)',
        'get_docpropid_byname(text, text)',
        'get_vocab_id(text)',
        'documents.get_doc_descr(bigint)',
        -- orders
        'appl_zrs_scaner.get_scaner_order_usl_list(text[], text)',
        'appl_scaner.find_apply(text)',
        'appl_scaner.get_scan_comment(bigint)',
        'appl_message.get_order_usl_message(bigint)',
        'set_status(bigint, bigint, boolean)',
        -- items
        'appl_scaner.get_scan_zakaz_list(bigint)',
        'appl_scaner.get_scan_nom_list(bigint)',
        'appl_scaner.get_scan_nom_list(text)',
        'appl_scaner.add_barcode(bigint, text, bigint)',
        'appl_scaner.get_param_usl(bigint)',
        'appl_scaner.get_param_usl2(text)',
        'appl_scaner.update_param_usl(bigint, integer, integer, integer, integer, numeric, '
            'numeric, text, text, integer, integer, integer, integer, integer, integer)',
        'appl_scaner.update_barcode_usl(bigint, text, text)',
        'appl_scaner.get_scan_order_usl_list(bigint)',
        'documents.docf_delete_2(bigint, boolean, boolean)',
        'delete_all_refs_and_documents(bigint, text, text)',
        -- document locks
        'dbms_lock.request(integer, integer, integer, boolean)',
        'get_locked_doc_by_id(bigint)',
        -- waybills, labels, report
        'appl_scaner.get_scan_nakl_list(bigint)',
        'update_simple_field_as_number(bigint, text, text, numeric)',
        'appl_scaner.get_label_zakaz_list(bigint)',
        'types_criteries.crits(t_docf_criteria[])',
        'appl_usl.report_usl(bigint, t_docf_criteria[])'
    ]::regprocedure[] loop
        execute format('alter function %s security definer set search_path = public, pg_temp', f);
        execute format('grant execute on function %s to scan_workstation', f);
    end loop;
end $$;
