-- Items of a service order (documents of kind ZAKAZ under the order): composition,
-- nomenclature, adding by barcode, service parameters, barcode replacement, history.

-- Items can be added while an order is received or processed, changed until it is
-- invoiced, and deleted while it is received or processed.
create function appl_scaner.stage_allows(order_id$ bigint, action$ text) returns boolean
language sql stable as $$
    select case action$
        when 'add' then appl_scaner.order_stage(order_id$) in ('reception', 'processing')
        when 'change' then appl_scaner.order_stage(order_id$)
                           in ('reception', 'tested', 'processing', 'processed')
        when 'delete' then appl_scaner.order_stage(order_id$) in ('reception', 'processing')
    end
$$;

-- Why an item may not be changed or deleted now (action$ 'change' or 'delete'), or NULL.
create function appl_scaner.item_refusal(item_id$ bigint, action$ text) returns text
language sql stable as $$
    select case
        when documents.kind_of(item_id$) is distinct from 'ZAKAZ'
            then format('Позиция %s не найдена', item_id$)
        when documents.status_of(item_id$) = 'ZAKAZ_009'
            then 'По позиции выставлен счет, '
                 || case action$ when 'delete' then 'удалять нельзя' else 'изменения запрещены' end
        when not appl_scaner.stage_allows(i.parent_id, action$)
            then format('Заказ в статусе "%s", ', documents.status_descr(i.parent_id))
                 || case action$ when 'delete' then 'удалять позиции нельзя'
                                 else 'изменения запрещены' end
    end
      from (select item_id$ as document_id) x
      left join documents_tree i using (document_id)
$$;

-- The service text of an item from its service letter and its CHIP and BOX flags: the
-- letter, then the additional work, each addition after a semicolon ("V;+ЧИП; +КОР");
-- labels split it again. Stable as concat_ws is, so that queries take it in as an expression.
create function appl_scaner.shot_text(short$ text, chip$ numeric, box$ numeric) returns text
language sql stable as $$
    select concat_ws(';', short$,
               nullif(concat_ws('; ',
                   case when chip$ = 1 then '+ЧИП' end,
                   case when box$ = 1 then '+КОР' end), ''))
$$;

-- Everything the lists of an order's items show, in the order the items were added: the
-- items' rows kept ready (item_rows) with the names of their nomenclature and service.
-- PL/pgSQL keeps the query's plan for the session.
create function appl_scaner.items_of(order_id$ bigint)
returns table (id_zakaz bigint, barcode text, nom text, types text, brend text,
               order_zr text, reklama integer, shot_name text, note text, is_smtc integer)
language plpgsql stable as $$
begin
    return query
    select i.document_id,
           i.barcode,
           n.name, t.name, b.name,
           i.order_zr,
           coalesce(i.recl, 0)::integer,
           appl_scaner.shot_text(s.short, i.chip, i.box),
           i.note,
           coalesce(n.is_smtc, 0)
      from item_rows i
      left join service_types s on s.type_usl = i.type_usl
      left join nomenclature n on n.id_nom = i.nom
      left join nom_types t on t.type_id = n.type_id
      left join brands b on b.brand_id = n.brand_id
     where i.parent_id = order_id$
     order by i.document_id;
end $$;

create function appl_scaner.get_scan_zakaz_list(order_id$ bigint)
returns table (id_zakaz bigint, barcode text, nom text, types text, brend text,
               order_zr text, reklama integer, shot_name text, note text)
language sql stable as $$
    select id_zakaz, barcode, nom, types, brend, order_zr, reklama, shot_name, note
      from appl_scaner.items_of(order_id$)
$$;

create function appl_scaner.get_label_zakaz_list(order_id$ bigint)
returns table (id_zakaz bigint, barcode text, nom text, types text, brend text,
               reklama integer, order_zr text, shot_name text, note text, is_smtc integer)
language sql stable as $$
    select id_zakaz, barcode, nom, types, brend, reklama, order_zr, shot_name, note, is_smtc
      from appl_scaner.items_of(order_id$)
$$;

-- Nomenclature rows: the one of an item (by its id), or every row whose name matches
-- a LIKE pattern (case-insensitive; NULL or empty gives the whole list).
create function appl_scaner.nom_rows()
returns table (id_nom bigint, nom text, types text, brend text)
language sql stable as $$
    select n.id_nom, n.name, t.name, b.name
      from nomenclature n
      join nom_types t using (type_id)
      join brands b using (brand_id)
$$;

create function appl_scaner.get_scan_nom_list(doc_id$ bigint)
returns table (id_nom bigint, nom text, types text, brend text)
language sql stable as $$
    select r.* from appl_scaner.nom_rows() r
     where r.id_nom = (select documents.get_num(doc_id$, 'NOM'))
$$;

create function appl_scaner.get_scan_nom_list(descr$ text)
returns table (id_nom bigint, nom text, types text, brend text)
language sql stable as $$
    select r.* from appl_scaner.nom_rows() r
     where nullif(descr$, '') is null or upper(r.nom) like upper(descr$)
     order by r.nom
$$;

-- Items in orders that are not invoiced yet, newest first: where a barcode is "in work".
create function appl_scaner.open_items(barcode$ text)
returns table (item_id bigint, order_id bigint)
language sql stable as $$
    select i.document_id, i.parent_id
      from doc_properties p
      join documents_tree i on i.document_id = p.document_id
     where p.docprop_id = get_docpropid_byname('BARCODE', 'ZAKAZ')
       and p.doc_prop_str = barcode$
       and appl_scaner.order_stage(i.parent_id) <> 'closed'
     order by i.document_id desc
$$;

-- The order that holds an item: 0 and the order id, or -1 when no open order holds it.
create function appl_scaner.find_apply(barcode$ text, out result integer,
                                       out apply_id$ bigint)
language plpgsql stable as $$
begin
    select order_id into apply_id$ from appl_scaner.open_items(trim(barcode$)) limit 1;
    result := case when apply_id$ is null then -1 else 0 end;
end $$;

-- One history row for an item: the registered user is the manager, and while the
-- order is in the workshop also the technician.
create function appl_scaner.add_history(item_id$ bigint, note$ text) returns void
language sql as $$
    insert into item_history (document_id, manager_id, type_usl, technik_id, note)
    select item_id$, documents.get_user_id(),
           (select type_usl from service_types
             where type_usl = documents.get_num(item_id$, 'TYPE_USL')),
           case when appl_scaner.order_stage(i.parent_id) in ('processing', 'processed')
                then documents.get_user_id() end,
           note$
      from documents_tree i where i.document_id = item_id$
$$;

create function appl_scaner.get_scan_order_usl_list(zak_id$ bigint)
returns table (date_of timestamp(0), manager text, types text, technik text, "Note" text)
language sql stable as $$
    select h.date_of, m.name, s.name, t.name, h.note
      from item_history h
      left join appl_user.users m on m.user_id = h.manager_id
      left join appl_user.users t on t.user_id = h.technik_id
      left join service_types s on s.type_usl = h.type_usl
     where h.document_id = zak_id$
     order by h.date_of, h.history_id
$$;

create function appl_scaner.create_item(order_id$ bigint, barcode$ text, id_nom$ bigint)
returns bigint
language plpgsql as $$
declare
    item bigint;
begin
    item := documents.create_doc('ZAKAZ', order_id$,
        coalesce((select name from nomenclature where id_nom = id_nom$), 'Позиция'));
    perform documents.set_str(item, 'BARCODE', barcode$);
    perform documents.set_num(item, 'NOM', id_nom$);
    perform documents.add_event(item, get_doceventkind_id('created'));
    perform appl_scaner.add_history(item, 'Добавлен в заказ');
    return item;
end $$;

-- Adds an item to an order by its barcode.
--   > 0  the new item's id (or, while the order is processed, the id of the item that
--        already carries this barcode in the order);
--   0    the barcode is already in the order;
--   -1   the barcode is unknown: call again with a nomenclature;
--   < -1 refused, with a text for the user in err$.
-- The barcode "0" adds an item without barcode. barcode$ comes back as stored.
create function appl_scaner.add_barcode(id_order_usl$ bigint, inout barcode$ text,
                                        id_nom$ bigint, out err$ text, out result integer)
language plpgsql as $$
declare
    code text := trim(barcode$);
    nom bigint := nullif(id_nom$, 0);
    existing bigint;
    other_order bigint;
begin
    barcode$ := code;
    if documents.kind_of(id_order_usl$) is distinct from 'ORDER_USL' then
        err$ := format('Заказ %s не найден', id_order_usl$);
        result := -2;
        return;
    end if;
    if not appl_scaner.stage_allows(id_order_usl$, 'add') then
        err$ := format('В заказ в статусе "%s" добавлять позиции нельзя',
                       documents.status_descr(id_order_usl$));
        result := -3;
        return;
    end if;
    if nom is not null and not exists (select 1 from nomenclature where id_nom = nom) then
        err$ := format('Номенклатура %s не найдена', nom);
        result := -5;
        return;
    end if;

    if code = '0' or code = '' then
        barcode$ := '0';
        result := appl_scaner.create_item(id_order_usl$, null, nom);
        return;
    end if;

    select item_id into existing from appl_scaner.open_items(code)
     where order_id = id_order_usl$ limit 1;
    if existing is not null then
        result := case when appl_scaner.order_stage(id_order_usl$) = 'processing'
                       then existing else 0 end;
        return;
    end if;
    select order_id into other_order from appl_scaner.open_items(code) limit 1;
    if other_order is not null then
        err$ := format('Штрих-код уже в работе в заказе "%s" (ID %s)',
                       replace(documents.get_doc_descr(other_order), chr(5), ''), other_order);
        result := -4;
        return;
    end if;

    if exists (select 1 from barcodes where barcode = code) then
        result := appl_scaner.create_item(id_order_usl$, code,
                      (select id_nom from barcodes where barcode = code));
        return;
    end if;
    if nom is null then
        result := -1;
        return;
    end if;
    result := appl_scaner.create_item(id_order_usl$, code, nom);
    insert into barcodes (barcode, id_nom, learned_by) values (code, nom, result);
end $$;
