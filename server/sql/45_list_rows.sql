-- The rows of the two long lists kept ready: the order list (one row per service order
-- with the values the list shows, its branch and its current status) and the items of an
-- order (one row per item with its own values; the names of its nomenclature and service
-- are looked up when read). Row triggers on the writes that matter to a list (a document
-- of its kind, one of its plain properties, a current status event of its kind) keep the
-- document's row, so that reading a list is one indexed read in the list's order however
-- many documents the server holds, and writes of other documents cost nothing.

create table order_list_rows (
    document_id   bigint primary key references documents_tree on delete cascade,
    filial        numeric,
    event_name    text,
    doc_status    text,
    doc_descr     text not null,
    doc_date      timestamp(0) not null,
    datepriem     text not null,
    timepriem     text not null,
    express       numeric,
    test          numeric,
    type_delivery numeric,
    colour        text,
    trace_ch      numeric
);
-- The list's order within a branch.
create index order_list_rows_order
    on order_list_rows (filial, (coalesce(express, 0)) desc, doc_date, document_id);

create table item_rows (
    document_id bigint primary key references documents_tree on delete cascade,
    parent_id   bigint,
    barcode     text,
    nom         numeric,
    recl        numeric,
    type_usl    numeric,
    chip        numeric,
    box         numeric,
    note        text,
    order_zr    text
);
create index item_rows_order on item_rows (parent_id, document_id);

-- Each value of a list's row comes from one row of the tables: the document's own row,
-- one plain property, the current status event. A trigger on that row's writes sets that
-- value alone, so that two transactions writing one document at the same time each set
-- their own values on the row as the other left it (the second waits for the first to
-- end, then applies its change to the committed row).

-- Sets the value a listed document takes from one of its properties: the property's
-- stored value, or NULL when its plain value is gone. Properties the list does not show
-- change nothing.
create function list_rows_set_value(orders$ boolean, document_id$ bigint,
                                    docprop_id$ bigint, num$ numeric, str$ text)
returns void
language plpgsql as $$
declare
    prop constant text := (select name from docprops where docprop_id = docprop_id$);
begin
    if orders$ then
        update order_list_rows
           set filial = case prop when 'FILIAL' then num$ else filial end,
               express = case prop when 'EXPRESS' then num$ else express end,
               test = case prop when 'TEST' then num$ else test end,
               type_delivery = case prop when 'TYPE_DELIVERY' then num$ else type_delivery end,
               colour = case prop when 'COLOUR' then str$ else colour end,
               trace_ch = case prop when 'TRACE_CH' then num$ else trace_ch end
         where document_id = document_id$;
    else
        update item_rows
           set barcode = case prop when 'BARCODE' then str$ else barcode end,
               nom = case prop when 'NOM' then num$ else nom end,
               recl = case prop when 'RECL' then num$ else recl end,
               type_usl = case prop when 'TYPE_USL' then num$ else type_usl end,
               chip = case prop when 'CHIP' then num$ else chip end,
               box = case prop when 'BOX' then num$ else box end,
               note = case prop when 'NOTE' then str$ else note end
         where document_id = document_id$;
    end if;
end $$;

-- After a write of a listed document, of one of its list's plain properties or of its
-- current status event: sets what changed on the document's row of the list named by the
-- trigger's argument ('orders' or 'items').
create function list_rows_after_write() returns trigger
language plpgsql as $$
declare
    orders constant boolean := tg_argv[0] = 'orders';
    event doceventkinds;
begin
    if tg_table_name = 'documents_tree' then
        if orders then
            insert into order_list_rows (document_id, doc_descr, doc_date, datepriem, timepriem)
            values (new.document_id, new.doc_descr, new.doc_date,
                    to_char(new.doc_date, 'DD.MM.YYYY'), to_char(new.doc_date, 'HH24:MI'))
            on conflict (document_id) do update
               set doc_descr = excluded.doc_descr, doc_date = excluded.doc_date,
                   datepriem = excluded.datepriem, timepriem = excluded.timepriem;
        else
            insert into item_rows (document_id, parent_id) values (new.document_id, new.parent_id)
            on conflict (document_id) do update set parent_id = excluded.parent_id;
        end if;
    elsif tg_table_name = 'doc_properties' then
        -- A plain value goes (deleted, turned list-valued, or moved to another property or
        -- document), a plain value comes.
        if tg_op <> 'INSERT' and (old.plural, old.multi, old.repeat) = (0, 0, 0)
           and (tg_op = 'DELETE' or (new.plural, new.multi, new.repeat) <> (0, 0, 0)
                or (old.document_id, old.docprop_id) <> (new.document_id, new.docprop_id)) then
            perform list_rows_set_value(orders, old.document_id, old.docprop_id, null, null);
        end if;
        if tg_op <> 'DELETE' and (new.plural, new.multi, new.repeat) = (0, 0, 0) then
            perform list_rows_set_value(orders, new.document_id, new.docprop_id,
                                        new.doc_prop_value, new.doc_prop_str);
        end if;
    else
        -- The current event goes (into the history, or away), a new one comes.
        if tg_op <> 'INSERT' and old.history = 0 then
            if orders then
                update order_list_rows set event_name = null, doc_status = null
                 where document_id = old.document_id;
            else
                update item_rows set order_zr = null where document_id = old.document_id;
            end if;
        end if;
        if tg_op <> 'DELETE' and new.history = 0 then
            select * into event from doceventkinds where doceventkind_id = new.doceventkind_id;
            if orders then
                update order_list_rows set event_name = event.name, doc_status = event.descr
                 where document_id = new.document_id;
            else
                update item_rows set order_zr = event.descr where document_id = new.document_id;
            end if;
        end if;
    end if;
    return null;
end $$;

-- The triggers of one list (orders or items): they fire only for the rows that matter to
-- it, told apart by the ids of its kind, of its properties and of its kind's statuses, so
-- that the writes of other documents and properties cost nothing more. Made again by
-- calling this after a property or a status of the kind has been added.
create function list_rows_triggers(list$ text, kind_name$ text, props$ text[])
returns void
language plpgsql as $$
declare
    kind bigint := get_kind_id(kind_name$);
    props text := (select string_agg(docprop_id::text, ', ') from docprops
                    where dockind_id = kind and name = any (props$));
    events text := (select string_agg(doceventkind_id::text, ', ') from doceventkinds
                     where dockind_id = kind);
    -- Which rows of each table matter, written for the row named %1$s: a plain value of
    -- one of the list's properties, the current status event of a document of the kind.
    row_matters constant jsonb := jsonb_build_object(
        'doc_properties', '(%1$s.docprop_id in (' || props || ') and %1$s.plural = 0 '
                          'and %1$s.multi = 0 and %1$s.repeat = 0)',
        'doc_events', '(%1$s.doceventkind_id in (' || events || ') and %1$s.history = 0)');
    made record;
    t text;
    matters text;
begin
    for made in select tgname, tgrelid::regclass as rel from pg_trigger
                 where tgname like list$ || '\_rows\_%' and not tgisinternal loop
        execute format('drop trigger %I on %s', made.tgname, made.rel);
    end loop;
    -- Deleted documents take their rows with them (foreign key).
    execute format('create trigger %1$s_rows_documents_tree after insert or update '
                   'on documents_tree for each row when (new.dockind_id = %2$s) '
                   'execute function list_rows_after_write(%1$L)', list$, kind);
    for t, matters in select key, value from jsonb_each_text(row_matters) loop
        execute format('create trigger %1$s_rows_%2$s_insert after insert on %2$s '
                       'for each row when (%3$s) execute function list_rows_after_write(%1$L)',
                       list$, t, format(matters, 'new'));
        execute format('create trigger %1$s_rows_%2$s_update after update on %2$s '
                       'for each row when (%3$s or %4$s) '
                       'execute function list_rows_after_write(%1$L)',
                       list$, t, format(matters, 'new'), format(matters, 'old'));
        execute format('create trigger %1$s_rows_%2$s_delete after delete on %2$s '
                       'for each row when (%3$s) execute function list_rows_after_write(%1$L)',
                       list$, t, format(matters, 'old'));
    end loop;
end $$;

select list_rows_triggers('orders', 'ORDER_USL',
                          array['FILIAL', 'EXPRESS', 'TEST', 'TYPE_DELIVERY', 'COLOUR', 'TRACE_CH']);
select list_rows_triggers('items', 'ZAKAZ',
                          array['BARCODE', 'NOM', 'RECL', 'TYPE_USL', 'CHIP', 'BOX', 'NOTE']);
