-- Service orders: the stage rules shared by the packages, the order list, the order
-- comment and the order message.

-- Where an order is in its life; the rules of adding, changing and deleting items
-- are written against these stages.
create function appl_scaner.order_stage(order_id$ bigint) returns text
language sql stable as $$
    select case documents.status_of(order_id$)
        when 'ORDER_USL_1' then 'ordered'
        when 'ORDER_USL_COME' then 'reception'
        when 'ORDER_USL_COME_RECLAIM' then 'reception'
        when 'ORDER_USL_RECL_DELIVERED' then 'reception'
        when 'ORDER_USL_6' then 'reception'
        when 'ORDER_USL_5' then 'tested'
        when 'ORDER_USL_2' then 'processing'
        when 'ORDER_USL_3' then 'processed'
        when 'ORDER_USL_7' then 'closed'
    end
$$;

-- Refuses anything that is not a service order, with a text for the user.
create function appl_scaner.check_order(order_id$ bigint) returns void
language plpgsql as $$
begin
    if documents.kind_of(order_id$) is distinct from 'ORDER_USL' then
        perform raise_application_error(-20010, format('Заказ %s не найден', order_id$));
    end if;
end $$;

-- Orders of the registered user's branch whose current event is one of events$.
-- A pattern (SQL LIKE, case-insensitive) filters by name, and by id when it holds digits.
-- One query over the whole list: the branch and the property ids are looked up once
-- (scalar subqueries), each shown property is one join on the property key.
create function appl_zrs_scaner.get_scaner_order_usl_list(events$ text[],
                                                          search_text$ text default null)
returns table (document_id bigint, doc_descr text, doc_status text, express integer,
               test integer, type_delivery integer, colour text, datepriem text,
               timepriem text, trace_ch bigint)
language sql stable as $$
    with pattern as (select nullif(search_text$, '') as p)
    select d.document_id,
           d.doc_descr,
           k.descr,
           coalesce(express.doc_prop_value, 0)::integer,
           test.doc_prop_value::integer,
           coalesce(delivery.doc_prop_value, 1)::integer,
           colour.doc_prop_str,
           to_char(d.doc_date, 'DD.MM.YYYY'),
           to_char(d.doc_date, 'HH24:MI'),
           coalesce(trace.doc_prop_value, -1)::bigint
      from doc_plain_properties filial
      join documents_tree d on d.document_id = filial.document_id
      join doc_events e on e.document_id = d.document_id and e.history = 0
      join doceventkinds k on k.doceventkind_id = e.doceventkind_id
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
      cross join pattern
     where filial.docprop_id = (select get_docpropid_byname('FILIAL', 'ORDER_USL'))
       and filial.doc_prop_value = (select appl_user.get_user_filial(documents.get_user_id()))
       and d.dockind_id = (select get_kind_id('ORDER_USL'))
       and k.name = any (events$)
       and (pattern.p is null
            or upper(d.doc_descr) like upper(pattern.p)
            or (pattern.p ~ '[0-9]' and d.document_id::text like pattern.p))
     order by coalesce(express.doc_prop_value, 0) desc, d.doc_date, d.document_id
$$;

create function appl_scaner.get_scan_comment(id_order_usl$ bigint) returns text
language plpgsql stable as $$
begin
    perform appl_scaner.check_order(id_order_usl$);
    return coalesce(documents.get_str(id_order_usl$, 'COMMENT'), '');
end $$;

-- What the operator should know after the order's last status change.
create function appl_message.get_order_usl_message(order_usl_id$ bigint) returns text
language plpgsql stable as $$
declare
    items integer;
    lines integer;
    msg text;
begin
    perform appl_scaner.check_order(order_usl_id$);
    select count(*) into items from documents_tree
     where parent_id = order_usl_id$ and dockind_id = get_kind_id('ZAKAZ');
    msg := case documents.status_of(order_usl_id$)
        when 'ORDER_USL_2' then format('Заказ передан в обработку, позиций: %s.', items)
        when 'ORDER_USL_5' then format('Тест проведен, позиций: %s.', items)
        when 'ORDER_USL_7' then 'Счет выставлен.'
        else ''
    end;
    if documents.status_of(order_usl_id$) = 'ORDER_USL_3' then
        select count(*) into lines
          from documents_tree n join documents_tree l on l.parent_id = n.document_id
         where n.parent_id = order_usl_id$ and n.dockind_id = get_kind_id('NAKL')
           and documents.status_of(n.document_id) = 'NAKL_NEW';
        msg := case
            when lines > 0 then format('Подготовлена расходная накладная, строк: %s.', lines)
            when exists (select 1 from documents_tree n
                          where n.parent_id = order_usl_id$ and n.dockind_id = get_kind_id('NAKL'))
                then 'Расходная накладная оформлена.'
            else 'Расход материалов не требуется.' end;
    end if;
    if msg <> '' and documents.get_num(order_usl_id$, 'EXPRESS') = 1 then
        msg := 'Срочный заказ! ' || msg;
    end if;
    return msg;
end $$;
