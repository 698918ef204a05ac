-- The order list's rows kept ready: one row per service order with the values the list
-- shows, the branch it belongs to and its current status, kept up to date by the writes
-- to documents, properties and events (statement triggers below). The list is then one
-- indexed read of its branch, in its own order, however many orders the server holds.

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

-- Computes the rows of the given documents that are service orders from what the tables
-- hold now. Refreshing orders another transaction is refreshing waits for it to end and
-- then reads what it committed: each statement of a PL/pgSQL function sees the commits
-- made before it started, so no refresh overwrites a newer one.
-- Every row is found by its document's key: the session keeps the plans of these
-- statements, and a plan that scanned or hashed a table while it was small would go on
-- doing so when it has grown, so only index lookups are allowed here.
create function order_list_refresh(ids$ bigint[]) returns void
language plpgsql
set enable_seqscan = off set enable_hashjoin = off set enable_mergejoin = off as $$
begin
    perform 1 from order_list_rows r join unnest(ids$) as t (id) on r.document_id = t.id
     order by r.document_id for update of r;
    insert into order_list_rows as r
    select d.document_id,
           filial.doc_prop_value,
           k.name,
           k.descr,
           d.doc_descr,
           d.doc_date,
           to_char(d.doc_date, 'DD.MM.YYYY'),
           to_char(d.doc_date, 'HH24:MI'),
           express.doc_prop_value,
           test.doc_prop_value,
           delivery.doc_prop_value,
           colour.doc_prop_str,
           trace.doc_prop_value
      from (select distinct unnest(ids$)) as t (id)
      join documents_tree d on d.document_id = t.id
      left join doc_events e on e.document_id = d.document_id and e.history = 0
      left join doceventkinds k on k.doceventkind_id = e.doceventkind_id
      left join doc_plain_properties filial
             on (filial.document_id, filial.docprop_id)
              = (d.document_id, (select get_docpropid_byname('FILIAL', 'ORDER_USL')))
      left join doc_plain_properties express
             on (express.document_id, express.docprop_id)
              = (d.document_id, (select get_docpropid_byname('EXPRESS', 'ORDER_USL')))
      left join doc_plain_properties test
             on (test.document_id, test.docprop_id)
              = (d.document_id, (select get_docpropid_byname('TEST', 'ORDER_USL')))
      left join doc_plain_properties delivery
             on (delivery.document_id, delivery.docprop_id)
              = (d.document_id, (select get_docpropid_byname('TYPE_DELIVERY', 'ORDER_USL')))
      left join doc_plain_properties colour
             on (colour.document_id, colour.docprop_id)
              = (d.document_id, (select get_docpropid_byname('COLOUR', 'ORDER_USL')))
      left join doc_plain_properties trace
             on (trace.document_id, trace.docprop_id)
              = (d.document_id, (select get_docpropid_byname('TRACE_CH', 'ORDER_USL')))
     where d.dockind_id = (select get_kind_id('ORDER_USL'))
    on conflict (document_id) do update
       set filial = excluded.filial, event_name = excluded.event_name,
           doc_status = excluded.doc_status, doc_descr = excluded.doc_descr,
           doc_date = excluded.doc_date, datepriem = excluded.datepriem,
           timepriem = excluded.timepriem, express = excluded.express, test = excluded.test,
           type_delivery = excluded.type_delivery, colour = excluded.colour,
           trace_ch = excluded.trace_ch
     where (r.filial, r.event_name, r.doc_status, r.doc_descr, r.doc_date, r.express, r.test,
            r.type_delivery, r.colour, r.trace_ch)
           is distinct from
           (excluded.filial, excluded.event_name, excluded.doc_status, excluded.doc_descr,
            excluded.doc_date, excluded.express, excluded.test, excluded.type_delivery,
            excluded.colour, excluded.trace_ch);
end $$;

-- After a write of an order's document, of one of the list's properties of an order, or of
-- an order's status event: refreshes that order's row.
create function list_rows_after_write() returns trigger
language plpgsql as $$
begin
    if tg_op = 'DELETE' then
        perform order_list_refresh(array[old.document_id]);
    elsif tg_op = 'UPDATE' and old.document_id <> new.document_id then
        perform order_list_refresh(array[old.document_id, new.document_id]);
    else
        perform order_list_refresh(array[new.document_id]);
    end if;
    return null;
end $$;

-- The triggers fire only for the rows that matter to the list, told apart by the ids of
-- the order's kind, of the list's properties and of the order's statuses, so that the
-- writes of items, waybills and other documents cost nothing more. Made again by calling
-- this after a property or a status of orders has been added.
create function order_list_triggers() returns void
language plpgsql as $$
declare
    kind bigint := get_kind_id('ORDER_USL');
    props text := (select string_agg(docprop_id::text, ', ') from docprops
                    where dockind_id = kind
                      and name in ('FILIAL', 'EXPRESS', 'TEST', 'TYPE_DELIVERY', 'COLOUR',
                                   'TRACE_CH'));
    events text := (select string_agg(doceventkind_id::text, ', ') from doceventkinds
                     where dockind_id = kind);
    -- Which rows of each table matter, written for the row named %1$s: a plain value of
    -- one of the list's properties, the current status event of an order.
    row_matters constant jsonb := jsonb_build_object(
        'doc_properties', '(%1$s.docprop_id in (' || props || ') and %1$s.plural = 0 '
                          'and %1$s.multi = 0 and %1$s.repeat = 0)',
        'doc_events', '(%1$s.doceventkind_id in (' || events || ') and %1$s.history = 0)');
    made record;
    t text;
    matters text;
begin
    for made in select tgname, tgrelid::regclass as rel from pg_trigger
                 where tgname like '%list_rows%' and not tgisinternal loop
        execute format('drop trigger %I on %s', made.tgname, made.rel);
    end loop;
    -- Deleted orders take their rows with them (foreign key).
    execute format('create trigger documents_tree_list_rows after insert or update '
                   'on documents_tree for each row when (new.dockind_id = %s) '
                   'execute function list_rows_after_write()', kind);
    for t, matters in select key, value from jsonb_each_text(row_matters) loop
        execute format('create trigger %1$s_list_rows_insert after insert on %1$s '
                       'for each row when (%2$s) execute function list_rows_after_write()',
                       t, format(matters, 'new'));
        execute format('create trigger %1$s_list_rows_update after update on %1$s '
                       'for each row when (%2$s or %3$s) '
                       'execute function list_rows_after_write()',
                       t, format(matters, 'new'), format(matters, 'old'));
        execute format('create trigger %1$s_list_rows_delete after delete on %1$s '
                       'for each row when (%2$s) execute function list_rows_after_write()',
                       t, format(matters, 'old'));
    end loop;
end $$;

select order_list_triggers();
