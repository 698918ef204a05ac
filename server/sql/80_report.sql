-- The HTML report of an order, selected by criteria.

-- One selection criterion: name, comparison, value type and up to three values.
create type t_docf_criteria as (
    crit_name text,
    crit_op   integer,
    crit_type integer,
    value1    text,
    value2    text,
    value3    text
);

create function t_docf_criteria(crit_name text, crit_op integer, crit_type integer,
                                value1 text, value2 text, value3 text)
returns t_docf_criteria
language sql immutable as $$
    select row(crit_name, crit_op, crit_type, value1, value2, value3)::t_docf_criteria
$$;

-- The session's criteria, replaced as a whole by crits and read by the reports.
create function types_criteries.clear() returns void
language sql as $$ select set_config('types_criteries.crits', '', false) $$;

create function types_criteries.crits(variadic crits$ t_docf_criteria[])
returns t_docf_criteria[]
language sql as $$
    select set_config('types_criteries.crits', coalesce(to_json(crits$)::text, ''), false);
    select crits$;
$$;

create function types_criteries.current() returns t_docf_criteria[]
language sql stable as $$
    select array(select json_populate_recordset(null::t_docf_criteria,
                            nullif(current_setting('types_criteries.crits', true), '')::json))
$$;

create function appl_usl.html(text$ anyelement) returns text
language sql immutable as $$
    select replace(replace(replace(replace(replace(coalesce(text$::text, ''),
           '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), chr(5), '')
$$;

create function appl_usl.html_row(variadic cells$ text[]) returns text
language sql immutable as $$
    select '<tr>' || string_agg('<td>' || appl_usl.html(c) || '</td>', '') || '</tr>'
      from unnest(cells$) c
$$;

-- The report of one service order as a complete HTML page: the order, its items, the
-- services, its statuses and the history of each item. The criterion SN (order id)
-- must name the same order when given. 0 and the page; 1 and emsg$ when the document
-- is not a service order or the criteria name another; an order that does not exist
-- is an error for the user.
create function appl_usl.report_usl(doc_id$ bigint,
                                    crits$ t_docf_criteria[] default null,
                                    out function_result integer, out html$ text,
                                    out emsg$ text)
language plpgsql stable as $$
declare
    crit t_docf_criteria;
    head text;
    items text;
    services text;
    statuses text;
    history text;
begin
    if documents.kind_of(doc_id$) is null then
        perform raise_application_error(-20010, format('Заказ %s не найден', doc_id$));
    end if;
    if documents.kind_of(doc_id$) <> 'ORDER_USL' then
        function_result := 1;
        emsg$ := format('Документ %s не является заказом на услуги', doc_id$);
        return;
    end if;
    select c.* into crit from unnest(coalesce(crits$, types_criteries.current())) c
     where c.crit_name = 'SN';
    if crit.value1 is not null and crit.value1 <> doc_id$::text then
        function_result := 1;
        emsg$ := format('Критерий SN (%s) не совпадает с заказом %s', crit.value1, doc_id$);
        return;
    end if;

    head := format('<h1>Заказ: %s</h1><table class="head">%s%s%s%s%s%s</table>',
        appl_usl.html(documents.get_doc_descr(doc_id$)),
        appl_usl.html_row('ID', doc_id$::text),
        appl_usl.html_row('Клиент', documents.get_str(doc_id$, 'CLIENT')),
        appl_usl.html_row('Филиал', (select name from appl_user.filials
                                     where filial_id = documents.get_num(doc_id$, 'FILIAL'))),
        appl_usl.html_row('Статус', documents.status_descr(doc_id$)),
        appl_usl.html_row('Срочно', case when documents.get_num(doc_id$, 'EXPRESS') = 1
                                         then 'да' else 'нет' end),
        appl_usl.html_row('Примечание', documents.get_str(doc_id$, 'COMMENT')));
    select string_agg(appl_usl.html_row(n::text, barcode, nom, types, brend,
                          case when reklama = 1 then 'Рекламация: ' else '' end
                          || coalesce(shot_name, ''), order_zr, note), '' order by n)
      into items
      from (select row_number() over () as n, * from appl_scaner.items_of(doc_id$)) i;
    select string_agg(appl_usl.html_row(name, cnt::text), '' order by type_usl)
      into services
      from (select s.type_usl, s.name, count(*) as cnt
              from documents_tree i
              join service_types s on s.type_usl = documents.get_num(i.document_id, 'TYPE_USL')
             where i.parent_id = doc_id$ and i.dockind_id = get_kind_id('ZAKAZ')
             group by s.type_usl, s.name) s;
    select string_agg(appl_usl.html_row(to_char(e.event_date, 'DD.MM.YYYY HH24:MI'),
                          k.descr, appl_user.get_user_name(e.user_id)),
                      '' order by e.event_date, e.docevent_id)
      into statuses
      from doc_events e join doceventkinds k using (doceventkind_id)
     where e.document_id = doc_id$;
    select string_agg(appl_usl.html_row(to_char(h.date_of, 'DD.MM.YYYY HH24:MI'),
                          coalesce(documents.get_str(i.document_id, 'BARCODE'), ''),
                          h.manager, h.types, h.technik, h."Note"),
                      '' order by h.date_of, i.document_id)
      into history
      from documents_tree i, appl_scaner.get_scan_order_usl_list(i.document_id) h
     where i.parent_id = doc_id$ and i.dockind_id = get_kind_id('ZAKAZ');

    html$ := '<!DOCTYPE html><html><head><meta charset="utf-8">'
        || '<title>Заказ ' || doc_id$ || '</title><style>'
        || 'body{font-family:sans-serif}table{border-collapse:collapse;margin-bottom:1em}'
        || 'td,th{border:1px solid #999;padding:2px 6px}</style></head><body>'
        || head
        || '<h2>Позиции</h2><table class="items"><tr><th>№</th><th>Штрих-код</th>'
        || '<th>Номенклатура</th><th>Тип</th><th>Бренд</th><th>Услуга</th><th>Статус</th>'
        || '<th>Примечание</th></tr>' || coalesce(items, '') || '</table>'
        || '<h2>Услуги</h2><table class="services"><tr><th>Услуга</th><th>Количество</th></tr>'
        || coalesce(services, '') || '</table>'
        || '<h2>Статусы</h2><table class="statuses"><tr><th>Дата</th><th>Статус</th>'
        || '<th>Пользователь</th></tr>' || coalesce(statuses, '') || '</table>'
        || '<h2>История</h2><table class="history"><tr><th>Дата</th><th>Штрих-код</th>'
        || '<th>Менеджер</th><th>Тип услуги</th><th>Техник</th><th>Примечание</th></tr>'
        || coalesce(history, '') || '</table></body></html>';
    function_result := 0;
end $$;
