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
-- Read from the rows kept ready (order_list_rows) in the order of their index: the plan
-- made without the arguments' values would otherwise guess a few rows and sort them,
-- which for a branch of many orders costs more than reading the whole list.
create function appl_zrs_scaner.get_scaner_order_usl_list(events$ text[],
                                                          search_text$ text default null)
returns table (document_id bigint, doc_descr text, doc_status text, express integer,
               test integer, type_delivery integer, colour text, datepriem text,
               timepriem text, trace_ch bigint)
language sql stable set enable_sort = off as $$
    with pattern as (select nullif(search_text$, '') as p)
    select r.document_id,
           r.doc_descr,
           r.doc_status,
           coalesce(r.express, 0)::integer,
           r.test::integer,
           coalesce(r.type_delivery, 1)::integer,
           r.colour,
           r.datepriem,
           r.timepriem,
           coalesce(r.trace_ch, -1)::bigint
      from order_list_rows r
      cross join pattern
     where r.filial = (select appl_user.get_user_filial(documents.get_user_id()))
       and r.event_name = any (events$)
       and (pattern.p is null
            or upper(r.doc_descr) like upper(pattern.p)
            or (pattern.p ~ '[0-9]' and r.document_id::text like pattern.p))
     order by coalesce(r.express, 0) desc, r.doc_date, r.document_id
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
