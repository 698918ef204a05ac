-- Status changes with their rules and side effects, waybills of spent materials,
-- and deleting items.

-- Why a document may not take a status now (beyond the transition table), or NULL.
create function status_refusal(document_id$ bigint, event_name$ text) returns text
language sql stable as $$
    select case
        when event_name$ = 'ORDER_USL_5'
             and documents.get_num(document_id$, 'TEST') is distinct from 1
            then 'Тест проводится только по тестовым заказам'
        when event_name$ in ('ORDER_USL_2', 'ORDER_USL_3')
             and not exists (select 1 from documents_tree
                              where parent_id = document_id$
                                and dockind_id = get_kind_id('ZAKAZ'))
            then 'В заказе нет ни одной позиции'
        when event_name$ = 'NAKL_FORM'
             and not exists (select 1 from documents_tree l
                              where l.parent_id = document_id$
                                and documents.get_num(l.document_id, 'COUNT') > 0)
            then 'В накладной нет ни одной строки с количеством'
    end
$$;

-- Sets a status event on a document. Only the changes of doc_transitions are allowed;
-- a refused change raises an error with a text for the user. with_functions$ also
-- runs what the status brings with it (item statuses, the waybill of materials).
create function set_status(document_id$ bigint, doceventkind_id$ bigint,
                           with_functions$ boolean default false)
returns void
language plpgsql as $$
declare
    doc documents_tree;
    target doceventkinds;
    current_event bigint;
    refusal text;
begin
    select * into doc from documents_tree where document_id = document_id$;
    if not found then
        perform raise_application_error(-20010, format('Документ %s не найден', document_id$));
    end if;
    select * into target from doceventkinds where doceventkind_id = doceventkind_id$;
    if not found or target.dockind_id <> doc.dockind_id then
        perform raise_application_error(-20010, format(
            'Статус %s не применим к документу "%s"', coalesce(target.name, 'NULL'),
            replace(doc.doc_descr, chr(5), '')));
    end if;
    select doceventkind_id into current_event from doc_events
     where document_id = document_id$ and history = 0;
    if current_event = doceventkind_id$ then
        perform raise_application_error(-20010, format(
            'Документ уже в статусе "%s"', target.descr));
    end if;
    if not exists (select 1 from doc_transitions
                    where from_event is not distinct from current_event
                      and to_event = doceventkind_id$) then
        perform raise_application_error(-20010, format(
            'Переход из статуса "%s" в статус "%s" запрещен',
            coalesce(documents.status_descr(document_id$), 'нет'), target.descr));
    end if;
    refusal := status_refusal(document_id$, target.name);
    if refusal is not null then
        perform raise_application_error(-20010, refusal);
    end if;

    perform documents.add_event(document_id$, doceventkind_id$);
    if with_functions$ then
        perform status_functions(document_id$, target.name);
    end if;
end $$;

-- Moves every item of an order from one status to another.
create function appl_scaner.move_items(order_id$ bigint, from_event$ text, to_event$ text)
returns void
language sql as $$
    select documents.add_event(i.document_id, get_doceventkind_id(to_event$))
      from documents_tree i
     where i.parent_id = order_id$ and i.dockind_id = get_kind_id('ZAKAZ')
       and documents.status_of(i.document_id) = from_event$
$$;

create function status_functions(document_id$ bigint, event_name$ text) returns void
language plpgsql as $$
begin
    case event_name$
        when 'ORDER_USL_2', 'ORDER_USL_5' then
            perform appl_scaner.move_items(document_id$, 'created', 'ZAKAZ_001');
        when 'ORDER_USL_3' then
            perform appl_scaner.move_items(document_id$, 'created', 'ZAKAZ_001');
            perform appl_scaner.prepare_nakl(document_id$);
        when 'ORDER_USL_7' then
            perform appl_scaner.move_items(document_id$, 'ZAKAZ_001', 'ZAKAZ_009');
        else
            null;
    end case;
end $$;

-- Materials an item's service spends: toner for every refill or restoration, a wiper
-- blade for a restoration, a drum for a drum replacement, a chip when it is replaced.
create function appl_scaner.materials_of(item_id$ bigint)
returns table (material_id bigint, cnt integer)
language sql stable as $$
    with item as (
        select n.brand_id,
               documents.get_num(item_id$, 'TYPE_USL') as service,
               documents.get_num(item_id$, 'CHIP') = 1 as chip
          from nomenclature n
         where n.id_nom = documents.get_num(item_id$, 'NOM')
           and documents.status_of(item_id$) in ('created', 'ZAKAZ_001')
           and coalesce(documents.get_num(item_id$, 'RECL'), 0) <> 1
    ), needs (material_type) as (
        select 'Тонер' from item where service in (1, 2)
        union all select 'Ракель' from item where service = 2
        union all select 'Фотобарабан' from item where service = 7
        union all select 'Чип' from item where chip
    )
    select (select m.material_id from materials m
             where m.material_type = needs.material_type
               and (m.brand_id = item.brand_id or m.brand_id is null)
             order by m.brand_id nulls last limit 1),
           1
      from needs, item
$$;

-- Prepares (or prepares again) the order's open waybill with the materials its items
-- spend. An order whose waybill is already formed gets no second one.
create function appl_scaner.prepare_nakl(order_id$ bigint) returns void
language plpgsql as $$
declare
    nakl bigint;
    line record;
    line_id bigint;
begin
    if exists (select 1 from documents_tree
                where parent_id = order_id$ and dockind_id = get_kind_id('NAKL')
                  and documents.status_of(document_id) = 'NAKL_FORM') then
        return;
    end if;
    select document_id into nakl from documents_tree
     where parent_id = order_id$ and dockind_id = get_kind_id('NAKL');
    if nakl is null then
        nakl := documents.create_doc('NAKL', order_id$, format('Расходная накладная к заказу %s',
                    replace(documents.get_doc_descr(order_id$), chr(5), '')));
        perform documents.add_event(nakl, get_doceventkind_id('NAKL_NEW'));
    end if;
    delete from documents_tree where parent_id = nakl;
    for line in
        select m.material_id, sum(m.cnt) as cnt
          from documents_tree i, appl_scaner.materials_of(i.document_id) m
         where i.parent_id = order_id$ and i.dockind_id = get_kind_id('ZAKAZ')
           and m.material_id is not null
         group by m.material_id order by m.material_id
    loop
        line_id := documents.create_doc('NAKL_CH', nakl,
                       (select name from materials where material_id = line.material_id));
        perform documents.add_event(line_id, get_doceventkind_id('NAKL_CH_NEW'));
        perform documents.set_num(line_id, 'TOVAR', line.material_id);
        perform documents.set_num(line_id, 'COUNT', line.cnt);
    end loop;
    if not exists (select 1 from documents_tree where parent_id = nakl) then
        delete from documents_tree where document_id = nakl;
    end if;
end $$;

create function appl_scaner.get_scan_nakl_list(order_id$ bigint)
returns table (id_nakl_ch bigint, id_nakl bigint, tovar_name text, tovar_type text,
               cnt integer)
language sql stable as $$
    select l.document_id, n.document_id, m.name, m.material_type,
           documents.get_num(l.document_id, 'COUNT')::integer
      from documents_tree n
      join documents_tree l on l.parent_id = n.document_id
      left join materials m on m.material_id = documents.get_num(l.document_id, 'TOVAR')
     where n.parent_id = order_id$ and n.dockind_id = get_kind_id('NAKL')
     order by n.document_id, l.document_id
$$;

-- Sets a numeric property of a document of the given kind. Quantities of waybill lines
-- are whole, not negative, within the integer range the waybill list shows, and fixed
-- once the waybill is formed.
create function update_simple_field_as_number(document_id$ bigint, field_name$ text,
                                              kind_name$ text, value$ numeric)
returns void
language plpgsql as $$
declare
    def docprops := documents.prop_def(document_id$, field_name$);
begin
    if documents.kind_of(document_id$) is distinct from kind_name$ then
        perform raise_application_error(-20010, format(
            'Документ %s вида %s не найден', document_id$, kind_name$));
    end if;
    if def.docprop_id is null or def.value_type <> 'N' then
        perform raise_application_error(-20010, format(
            'Числового поля %s у документов вида %s нет', field_name$, kind_name$));
    end if;
    if kind_name$ = 'NAKL_CH' and field_name$ = 'COUNT' then
        if value$ is null or value$ < 0 or value$ <> trunc(value$) or value$ > 2147483647 then
            perform raise_application_error(-20010, format(
                'Недопустимое количество: %s', coalesce(value$::text, 'пусто')));
        end if;
        if documents.status_of((select parent_id from documents_tree
                                 where document_id = document_id$)) = 'NAKL_FORM' then
            perform raise_application_error(-20010,
                'Накладная уже оформлена, количество изменять нельзя');
        end if;
    end if;
    perform documents.set_num(document_id$, field_name$, value$);
end $$;

-- Deletes a document (here: an item of an order) with its children.
create function documents.docf_delete_2(doc_id$ bigint, with_children$ boolean,
                                        force$ boolean)
returns void
language plpgsql as $$
declare
    refusal text;
begin
    if documents.kind_of(doc_id$) = 'ZAKAZ' then
        refusal := appl_scaner.item_refusal(doc_id$, 'delete');
    elsif documents.kind_of(doc_id$) is null then
        refusal := format('Документ %s не найден', doc_id$);
    else
        refusal := 'Удалять можно только позиции заказа';
    end if;
    if refusal is not null then
        perform raise_application_error(-20010, refusal);
    end if;
    if not with_children$ and exists (select 1 from documents_tree where parent_id = doc_id$) then
        perform raise_application_error(-20010, 'У документа есть подчиненные документы');
    end if;
    delete from documents_tree where document_id = doc_id$;
end $$;

-- Deletes what a document refers to through a named reference. For an item added
-- with a new barcode ('ZAKAZ-REF-PRODUCTS') that is the barcode it taught the server.
create function delete_all_refs_and_documents(doc_id$ bigint, ref_name$ text,
                                              kind_name$ text)
returns void
language plpgsql as $$
declare
    refusal text;
begin
    if documents.kind_of(doc_id$) is distinct from kind_name$ then
        perform raise_application_error(-20010, format(
            'Документ %s вида %s не найден', doc_id$, kind_name$));
    end if;
    if ref_name$ is distinct from 'ZAKAZ-REF-PRODUCTS' or kind_name$ <> 'ZAKAZ' then
        perform raise_application_error(-20010, format('Неизвестная ссылка %s', ref_name$));
    end if;
    refusal := appl_scaner.item_refusal(doc_id$, 'delete');
    if refusal is not null then
        perform raise_application_error(-20010, refusal);
    end if;
    delete from barcodes where learned_by = doc_id$;
end $$;
