-- The order list and the composition rows as the server first computed them, one
-- property read per call (documents.get_num / get_str for each column of each row), kept
-- under the schema row_by_row so that answers.pg can hold the set-based queries of
-- server/sql to exactly the same rows in exactly the same order.

create schema row_by_row;

create function row_by_row.get_scaner_order_usl_list(events$ text[],
                                                     search_text$ text default null)
returns table (document_id bigint, doc_descr text, doc_status text, express integer,
               test integer, type_delivery integer, colour text, datepriem text,
               timepriem text, trace_ch bigint)
language sql stable as $$
    with pattern as (select nullif(search_text$, '') as p)
    select d.document_id,
           d.doc_descr,
           k.descr,
           coalesce(documents.get_num(d.document_id, 'EXPRESS'), 0)::integer,
           documents.get_num(d.document_id, 'TEST')::integer,
           coalesce(documents.get_num(d.document_id, 'TYPE_DELIVERY'), 1)::integer,
           documents.get_str(d.document_id, 'COLOUR'),
           to_char(d.doc_date, 'DD.MM.YYYY'),
           to_char(d.doc_date, 'HH24:MI'),
           coalesce(documents.get_num(d.document_id, 'TRACE_CH'), -1)::bigint
      from documents_tree d
      join doc_events e on e.document_id = d.document_id and e.history = 0
      join doceventkinds k on k.doceventkind_id = e.doceventkind_id
      cross join pattern
     where d.dockind_id = get_kind_id('ORDER_USL')
       and k.name = any (events$)
       and documents.get_num(d.document_id, 'FILIAL')
           = appl_user.get_user_filial(documents.get_user_id())
       and (pattern.p is null
            or upper(d.doc_descr) like upper(pattern.p)
            or (pattern.p ~ '[0-9]' and d.document_id::text like pattern.p))
     order by coalesce(documents.get_num(d.document_id, 'EXPRESS'), 0) desc,
              d.doc_date, d.document_id
$$;

create function row_by_row.shot_name(item_id$ bigint) returns text
language sql stable as $$
    select concat_ws(';',
               (select short from service_types
                 where type_usl = documents.get_num(item_id$, 'TYPE_USL')),
               nullif(concat_ws('; ',
                   case when documents.get_num(item_id$, 'CHIP') = 1 then '+ЧИП' end,
                   case when documents.get_num(item_id$, 'BOX') = 1 then '+КОР' end), ''))
$$;

create function row_by_row.items_of(order_id$ bigint)
returns table (id_zakaz bigint, barcode text, nom text, types text, brend text,
               order_zr text, reklama integer, shot_name text, note text, is_smtc integer)
language sql stable as $$
    select i.document_id,
           documents.get_str(i.document_id, 'BARCODE'),
           n.name, t.name, b.name,
           documents.status_descr(i.document_id),
           coalesce(documents.get_num(i.document_id, 'RECL'), 0)::integer,
           row_by_row.shot_name(i.document_id),
           documents.get_str(i.document_id, 'NOTE'),
           coalesce(n.is_smtc, 0)
      from documents_tree i
      left join nomenclature n on n.id_nom = documents.get_num(i.document_id, 'NOM')
      left join nom_types t on t.type_id = n.type_id
      left join brands b on b.brand_id = n.brand_id
     where i.parent_id = order_id$ and i.dockind_id = get_kind_id('ZAKAZ')
     order by i.document_id
$$;
