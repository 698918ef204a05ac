-- Service parameters of an item: read by id or by barcode, changed with validation,
-- and the barcode replaced when the housing is.

-- Price-list price of an item's service with its additional work.
create function appl_scaner.price_of(item_id$ bigint) returns numeric
language sql stable as $$
    select case documents.get_num(item_id$, 'TYPE_USL')
               when 1 then n.price_refill when 2 then n.price_restore
               when 3 then n.price_sale when 7 then n.price_drum else 0 end
           + case when documents.get_num(item_id$, 'CHIP') = 1 then 350 else 0 end
           + case when documents.get_num(item_id$, 'BOX') = 1 then 600 else 0 end
      from nomenclature n where n.id_nom = (select documents.get_num(item_id$, 'NOM'))
$$;

-- The parameters of one item; texts and shown numbers are never NULL.
create function appl_scaner.params_of(item_id$ bigint,
    out barcode$ text, out nom$ text, out brend$ text, out client$ text,
    out type_usl$ integer, out chip$ integer, out box$ integer, out recl$ integer,
    out cost$ numeric, out cost_price$ numeric, out note$ text, out status$ text,
    out pre_reclamation$ integer, out responce$ integer, out reason$ integer,
    out concurent$ integer, out is_full$ integer, out is_work_before$ integer)
language sql stable as $$
    select coalesce(documents.get_str(i.document_id, 'BARCODE'), ''),
           coalesce(n.name, ''), coalesce(b.name, ''),
           coalesce(documents.get_str(i.parent_id, 'CLIENT'), ''),
           coalesce(documents.get_num(i.document_id, 'TYPE_USL'), 0)::integer,
           coalesce(documents.get_num(i.document_id, 'CHIP'), 0)::integer,
           coalesce(documents.get_num(i.document_id, 'BOX'), 0)::integer,
           coalesce(documents.get_num(i.document_id, 'RECL'), 0)::integer,
           coalesce(documents.get_num(i.document_id, 'COST'),
                    appl_scaner.price_of(i.document_id), 0),
           coalesce(appl_scaner.price_of(i.document_id), 0),
           coalesce(documents.get_str(i.document_id, 'NOTE'), ''),
           documents.status_of(i.document_id),
           coalesce(documents.get_num(i.document_id, 'PRE_RECLAMATION'), 0)::integer,
           documents.get_num(i.document_id, 'RESPONCE')::integer,
           documents.get_num(i.document_id, 'REASON')::integer,
           coalesce(documents.get_num(i.document_id, 'CONCURENT'), -1)::integer,
           coalesce(documents.get_num(i.document_id, 'IS_FULL'), 0)::integer,
           coalesce(documents.get_num(i.document_id, 'IS_WORK_BEFORE'), 0)::integer
      from documents_tree i
      left join nomenclature n on n.id_nom = (select documents.get_num(item_id$, 'NOM'))
      left join brands b on b.brand_id = n.brand_id
     where i.document_id = item_id$ and i.dockind_id = get_kind_id('ZAKAZ')
$$;

-- By item id: result 0 and the parameters, or -1 for an unknown item.
create function appl_scaner.get_param_usl(inout id_zakaz$ bigint, out result integer,
    out barcode$ text, out nom$ text, out brend$ text, out client$ text,
    out type_usl$ integer, out chip$ integer, out box$ integer, out recl$ integer,
    out cost$ numeric, out cost_price$ numeric, out note$ text, out status$ text,
    out pre_reclamation$ integer, out responce$ integer, out reason$ integer,
    out concurent$ integer, out is_full$ integer, out is_work_before$ integer)
language plpgsql stable as $$
begin
    select * into barcode$, nom$, brend$, client$, type_usl$, chip$, box$, recl$, cost$,
                  cost_price$, note$, status$, pre_reclamation$, responce$, reason$,
                  concurent$, is_full$, is_work_before$
      from appl_scaner.params_of(id_zakaz$);
    result := case when status$ is null then -1 else 0 end;
end $$;

-- By barcode (the newest item carrying it, open orders first): result 0, the item id
-- and the parameters, or -1 when no item carries the barcode.
create function appl_scaner.get_param_usl2(inout barcode$ text, out result integer,
    out id_zakaz$ bigint, out nom$ text, out brend$ text, out client$ text,
    out type_usl$ integer, out chip$ integer, out box$ integer, out recl$ integer,
    out cost$ numeric, out cost_price$ numeric, out note$ text, out status$ text,
    out pre_reclamation$ integer, out responce$ integer, out reason$ integer,
    out concurent$ integer, out is_full$ integer, out is_work_before$ integer)
language plpgsql stable as $$
declare
    ignored text;
begin
    select i.document_id into id_zakaz$
      from doc_properties p join documents_tree i on i.document_id = p.document_id
     where p.docprop_id = get_docpropid_byname('BARCODE', 'ZAKAZ')
       and p.doc_prop_str = trim(barcode$)
     order by appl_scaner.order_stage(i.parent_id) = 'closed', i.document_id desc
     limit 1;
    if id_zakaz$ is null then
        result := -1;
        return;
    end if;
    select * into ignored, nom$, brend$, client$, type_usl$, chip$, box$, recl$, cost$,
                  cost_price$, note$, status$, pre_reclamation$, responce$, reason$,
                  concurent$, is_full$, is_work_before$
      from appl_scaner.params_of(id_zakaz$);
    result := 0;
end $$;

-- Saves the parameters of an item. status$ empty keeps the status; ZAKAZ_001,
-- ZAKAZ_007 and ZAKAZ_008 set it. NULL cost$/cost_price$ keep the price; NULL codes
-- clear them. 0 saved; -1 unknown item; -2 the status of the item or of its order
-- allows no change; -3 a value out of its range.
create function appl_scaner.update_param_usl(id_zakaz$ bigint, type_usl$ integer,
    chip$ integer, box$ integer, recl$ integer, cost$ numeric, cost_price$ numeric,
    note$ text, status$ text, pre_reclamation$ integer, responce$ integer,
    reason$ integer, concurent$ integer, is_full$ integer, is_work_before$ integer)
returns integer
language plpgsql as $$
declare
    refusal text := appl_scaner.item_refusal(id_zakaz$, 'change');
    new_status text := nullif(trim(status$), '');
    service integer := case when type_usl$ > 0 then type_usl$ end;
begin
    if documents.kind_of(id_zakaz$) is distinct from 'ZAKAZ' then
        return -1;
    end if;
    if refusal is not null then
        return -2;
    end if;
    if (new_status is not null and new_status not in ('ZAKAZ_001', 'ZAKAZ_007', 'ZAKAZ_008'))
       or (service is not null and service not in (select type_usl from service_types))
       or coalesce(is_work_before$, 0) not in (0, 1, 2)
       or (responce$ is not null and responce$ not in
           (select code from vocabs where vocab_id = get_vocab_id('ZR_RECL_RESP')))
       or (reason$ is not null and reason$ not in
           (select code from vocabs where vocab_id = get_vocab_id('ZR_RECL_REASON')))
       or (concurent$ is not null and concurent$ <> -1
           and documents.kind_of(concurent$) is distinct from 'CONCURENT') then
        return -3;
    end if;

    perform documents.set_num(id_zakaz$, 'TYPE_USL', service);
    perform documents.set_num(id_zakaz$, 'CHIP', case when chip$ = 1 then 1 end);
    perform documents.set_num(id_zakaz$, 'BOX', case when box$ = 1 then 1 end);
    perform documents.set_num(id_zakaz$, 'RECL', case when recl$ = 1 then 1 end);
    if cost$ is not null then
        perform documents.set_num(id_zakaz$, 'COST', cost$);
    end if;
    perform documents.set_str(id_zakaz$, 'NOTE', nullif(note$, ''));
    perform documents.set_num(id_zakaz$, 'PRE_RECLAMATION',
                              case when pre_reclamation$ = 1 then 1 end);
    perform documents.set_num(id_zakaz$, 'RESPONCE', responce$);
    perform documents.set_num(id_zakaz$, 'REASON', reason$);
    perform documents.set_num(id_zakaz$, 'CONCURENT', nullif(concurent$, -1));
    perform documents.set_num(id_zakaz$, 'IS_FULL', case when is_full$ = 1 then 1 end);
    perform documents.set_num(id_zakaz$, 'IS_WORK_BEFORE', nullif(is_work_before$, 0));
    if new_status is not null and new_status <> documents.status_of(id_zakaz$) then
        perform set_status(id_zakaz$, get_doceventkind_id(new_status), false);
    end if;
    perform appl_scaner.add_history(id_zakaz$, nullif(note$, ''));
    return 0;
end $$;

-- Replaces an item's barcode (a new housing gets a new label). 0 replaced (or the same
-- barcode again); -1 unknown item; -2 the new barcode is in work on another item;
-- -3 the old barcode is not the item's; -4 the item may not be changed now;
-- -5 the new barcode is not made of digits.
create function appl_scaner.update_barcode_usl(id_zakaz$ bigint, barcode_old$ text,
                                               barcode_new$ text)
returns integer
language plpgsql as $$
declare
    old_code text := nullif(trim(barcode_old$), '');
    new_code text := trim(barcode_new$);
begin
    if documents.kind_of(id_zakaz$) is distinct from 'ZAKAZ' then
        return -1;
    end if;
    if appl_scaner.item_refusal(id_zakaz$, 'change') is not null then
        return -4;
    end if;
    if documents.get_str(id_zakaz$, 'BARCODE') is distinct from old_code then
        return -3;
    end if;
    if new_code is null or new_code !~ '^[0-9]+$' then
        return -5;
    end if;
    if new_code = old_code then
        return 0;
    end if;
    if exists (select 1 from appl_scaner.open_items(new_code) where item_id <> id_zakaz$) then
        return -2;
    end if;
    perform documents.set_str(id_zakaz$, 'BARCODE', new_code);
    insert into barcodes (barcode, id_nom, learned_by)
    select new_code, documents.get_num(id_zakaz$, 'NOM'), id_zakaz$
     where documents.get_num(id_zakaz$, 'NOM') is not null
    on conflict (barcode) do update set id_nom = excluded.id_nom;
    perform appl_scaner.add_history(id_zakaz$,
        format('Замена штрих-кода %s -> %s', coalesce(old_code, '(нет)'), new_code));
    return 0;
end $$;
