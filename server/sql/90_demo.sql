-- Demo data: three branches with their users, a nomenclature of laser cartridges and
-- drums, barcodes, vocabularies, competitors, materials and orders in every status.
-- Logins and barcodes to try are listed in server/demo-logins.txt.

insert into appl_user.filials (filial_id, name) values (2, 'Северный'), (3, 'Южный');

insert into appl_user.users (user_id, login, pwd_hash, name, filial_id, blocked)
select id, login, crypt(login, gen_salt('bf', 6)), name, filial, blocked
  from (values
    (101, 'operator', 'Оператор Смирнова А.В.', 1, false),
    (102, 'master1',  'Техник Кузнецов П.С.',   1, false),
    (103, 'blocked',  'Уволенный Орлов К.Н.',   1, true),
    (201, 'sever',    'Оператор Петров И.И.',   2, false),
    (301, 'yug',      'Оператор Сидорова Е.М.', 3, false)
  ) as u (id, login, name, filial, blocked);

insert into nom_types (type_id, name) values
    (1, 'Картридж'), (2, 'Картридж цветной'), (3, 'Драм-картридж'), (4, 'Тонер-картридж');

insert into brands (brand_id, name) values
    (1, 'HP'), (2, 'Canon'), (3, 'Samsung'), (4, 'Xerox'), (5, 'Brother'),
    (6, 'Kyocera'), (7, 'Ricoh'), (8, 'Lexmark'), (9, 'Pantum'), (10, 'Konica Minolta');

-- Models, each in its original and compatible variants, the black ones also in a
-- high-capacity variant: a few hundred rows as in a real price list.
with models (model, brand_id, type_id, base) as (values
    ('CE278A', 1, 1, 900), ('CE285A', 1, 1, 900), ('CF283A', 1, 1, 950),
    ('Q2612A', 1, 1, 850), ('CB435A', 1, 1, 850), ('CB436A', 1, 1, 850),
    ('CE505A', 1, 1, 1100), ('CF280A', 1, 1, 1150), ('CE255A', 1, 1, 1400),
    ('Q7553A', 1, 1, 1000), ('CF226A', 1, 1, 1500), ('CF259A', 1, 1, 1700),
    ('W1106A', 1, 1, 1200), ('CF217A', 1, 1, 1000), ('CF219A', 1, 3, 1300),
    ('CE310A', 1, 2, 1100), ('CE311A', 1, 2, 1100), ('CE312A', 1, 2, 1100),
    ('CE313A', 1, 2, 1100), ('CF540A', 1, 2, 1300), ('CF541A', 1, 2, 1300),
    ('Cartridge 725', 2, 1, 850), ('Cartridge 712', 2, 1, 850), ('Cartridge 728', 2, 1, 900),
    ('Cartridge 737', 2, 1, 950), ('Cartridge 719', 2, 1, 1100), ('Cartridge 052', 2, 1, 1300),
    ('Cartridge 057', 2, 1, 1400), ('Cartridge 054 Bk', 2, 2, 1200),
    ('Cartridge 054 C', 2, 2, 1200), ('Cartridge 054 M', 2, 2, 1200),
    ('Cartridge 054 Y', 2, 2, 1200), ('C-EXV18', 2, 4, 1000), ('C-EXV33', 2, 4, 1500),
    ('Drum 049', 2, 3, 1600),
    ('MLT-D101S', 3, 1, 900), ('MLT-D111S', 3, 1, 900), ('MLT-D104S', 3, 1, 850),
    ('MLT-D119S', 3, 1, 900), ('MLT-D203L', 3, 1, 1500), ('MLT-D205L', 3, 1, 1500),
    ('MLT-R116', 3, 3, 1400), ('CLT-K404S', 3, 2, 1100), ('CLT-C404S', 3, 2, 1100),
    ('106R02773', 4, 1, 950), ('106R01159', 4, 1, 900), ('106R03048', 4, 1, 1000),
    ('106R02782', 4, 1, 1300), ('101R00474', 4, 3, 1500), ('013R00625', 4, 1, 1000),
    ('TN-1075', 5, 1, 800), ('TN-2075', 5, 1, 850), ('TN-2275', 5, 1, 850),
    ('TN-2375', 5, 1, 950), ('TN-2090', 5, 1, 800), ('TN-3480', 5, 1, 1400),
    ('DR-1075', 5, 3, 1200), ('DR-2335', 5, 3, 1300), ('DR-2275', 5, 3, 1300),
    ('TK-1110', 6, 4, 1000), ('TK-1120', 6, 4, 1000), ('TK-1140', 6, 4, 1200),
    ('TK-1150', 6, 4, 1200), ('TK-1170', 6, 4, 1300), ('TK-3160', 6, 4, 1600),
    ('DK-1110', 6, 3, 1800), ('DK-1150', 6, 3, 1900),
    ('SP 150HE', 7, 1, 1000), ('SP 200HE', 7, 1, 1100), ('SP 250', 7, 2, 1200),
    ('E260A11E', 8, 1, 1500), ('E360H11E', 8, 1, 1700), ('50F5H00', 8, 1, 1800),
    ('PC-211EV', 9, 1, 800), ('TL-420X', 9, 1, 1000), ('DL-420', 9, 3, 1100),
    ('TN-116', 10, 4, 900), ('TN-118', 10, 4, 950), ('DR-114', 10, 3, 1500)
), variants (suffix, factor, colour_ok) as (values
    ('', 1.0, true), (' (совместимый)', 0.8, true), (' увеличенной емкости', 1.3, false),
    (' (восстановленный)', 0.6, true)
)
insert into nomenclature (id_nom, name, type_id, brand_id, is_smtc, price_refill,
                          price_restore, price_sale, price_drum)
select row_number() over (order by m.brand_id, m.model, v.factor),
       b.name || ' ' || m.model || v.suffix, m.type_id, m.brand_id,
       case when v.suffix = '' and m.base >= 1000 then 1 else 0 end,
       round(m.base * v.factor * 0.5), round(m.base * v.factor * 0.9),
       round(m.base * v.factor * 3), round(m.base * v.factor * 1.2)
  from models m
  join brands b using (brand_id)
  join variants v on v.colour_ok or m.type_id in (1, 4);

insert into materials (material_id, name, material_type, brand_id)
select 100 + brand_id, 'Тонер ' || name || ' (доза)', 'Тонер', brand_id from brands
union all
select 200 + brand_id, 'Чип ' || name, 'Чип', brand_id from brands
union all
select 300 + brand_id, 'Фотобарабан ' || name, 'Фотобарабан', brand_id from brands
union all
select 400, 'Ракель универсальный', 'Ракель', null::bigint;

insert into vocabs (vocab_id, code, value) values
    (1, 1, 'Клиент'), (1, 2, 'Сервисный центр'), (1, 3, 'Производитель расходных материалов'),
    (1, 4, 'Курьерская служба'),
    (2, 1, 'Полосы при печати'), (2, 2, 'Бледная печать'), (2, 3, 'Высыпается тонер'),
    (2, 4, 'Не распознается чип'), (2, 5, 'Посторонний шум'), (2, 6, 'Фон на отпечатках');

-- Known barcodes: those of the demo items and ten more nobody has brought in yet.
insert into barcodes (barcode, id_nom)
select '7017000001' || lpad(n::text, 2, '0'), (n * 7) % 250 + 1
  from generate_series(1, 10) n;

-- Demo documents are made through the server's own rules, as an operator would.
select documents.register_user(101, 2);
select appl_scaner.registration('operator', 'operator');

create function pg_temp.competitor(name$ text, filial$ bigint, public$ integer,
                                   active$ boolean)
returns void
language plpgsql as $$
declare
    id bigint := documents.create_doc('CONCURENT', null, name$, '/\');
begin
    perform documents.set_num(id, 'IS_PUBLIC', public$);
    perform documents.set_num(id, 'FILIAL', filial$);
    perform set_status(id, get_doceventkind_id('CONCURENT_ACTIVE'));
    if not active$ then
        perform set_status(id, get_doceventkind_id('CONCURENT_CLOSED'));
    end if;
end $$;

select pg_temp.competitor(name, filial, pub, active)
  from (values
    ('ООО "Картридж-Сервис"', 1, 1, true), ('ИП Заправкин', 1, 1, true),
    ('"Тонер Плюс"', 1, 1, true), ('"Старый мастер" (закрыт)', 1, 1, false),
    ('Внутренний подрядчик', 1, 0, true),
    ('"Северная заправка"', 2, 1, true), ('"Полярный картридж"', 2, 1, true),
    ('"Юг-Принт"', 3, 1, true), ('"Кубань-Тонер"', 3, 1, true)
  ) as c (name, filial, pub, active);

-- An order: its properties, then its items, then the statuses it went through.
create function pg_temp.demo_order(filial$ bigint, descr$ text, client$ text,
                                   days_ago$ integer, path$ text[],
                                   express$ integer default 0, test$ integer default 0,
                                   delivery$ integer default 1, colour$ text default null,
                                   trace$ integer default 7, comment$ text default null,
                                   items$ text[] default '{}')
returns bigint
language plpgsql as $$
declare
    id bigint := documents.create_doc('ORDER_USL', null, descr$);
    item text;
    event text;
begin
    update documents_tree
       set doc_date = date_trunc('day', localtimestamp) - make_interval(days => days_ago$)
                      + make_interval(hours => 9 + (id % 8)::integer, mins => (id * 7 % 60)::integer)
     where document_id = id;
    perform documents.set_num(id, 'FILIAL', filial$);
    perform documents.set_str(id, 'CLIENT', client$);
    perform documents.set_num(id, 'EXPRESS', express$);
    perform documents.set_num(id, 'TEST', test$);
    perform documents.set_num(id, 'TYPE_DELIVERY', delivery$);
    perform documents.set_str(id, 'COLOUR', colour$);
    perform documents.set_num(id, 'TRACE_CH', trace$);
    perform documents.set_str(id, 'COMMENT', comment$);
    perform set_status(id, get_doceventkind_id(path$[1]));
    -- items are "barcode|nomenclature|service|chip|box|recl|status|note"
    foreach item in array items$ loop
        perform pg_temp.demo_item(id, string_to_array(item, '|'));
    end loop;
    foreach event in array path$[2:] loop
        perform set_status(id, get_doceventkind_id(event), true);
    end loop;
    return id;
end $$;

create function pg_temp.demo_item(order_id$ bigint, f text[]) returns void
language plpgsql as $$
declare
    item bigint;
begin
    if f[1] <> '' and not exists (select 1 from barcodes where barcode = f[1]) then
        insert into barcodes (barcode, id_nom) values (f[1], f[2]::bigint);
    end if;
    item := appl_scaner.create_item(order_id$, nullif(f[1], ''), f[2]::bigint);
    perform appl_scaner.update_param_usl(item, f[3]::integer, f[4]::integer, f[5]::integer,
        f[6]::integer, null, null, f[8], nullif(f[7], ''), 0,
        case when f[6] = '1' then 2 end, case when f[6] = '1' then 1 end, -1, 0, 0);
end $$;

-- Branch 1: every status of every work mode.
select pg_temp.demo_order(1, 'ООО "Альфа-Принт"' || chr(5) || ' договор 12/24', 'ООО "Альфа-Принт"',
    0, '{ORDER_USL_6}', express$ => 1, colour$ => '$00C0C0FF',
    comment$ => 'Срочно! Клиент ждет к вечеру.',
    items$ => '{"701700000001|5|1|0|0|0||", "701700000002|6|1|1|0|0||для HP LaserJet P1102"}');
select pg_temp.demo_order(1, 'Администрация района', 'Администрация Центрального района',
    1, '{ORDER_USL_6}', comment$ => 'Заправка по контракту',
    items$ => '{"701700000003|40|1|0|0|0||", "701700000004|41|2|0|0|0||", "701700000005|95|7|0|0|0||"}');
select pg_temp.demo_order(1, 'Тестовый заказ: проверка картриджей', 'ООО "Бета"',
    1, '{ORDER_USL_6}', test$ => 1, colour$ => '$00C0FFC0',
    items$ => '{"701700000006|120|1|0|0|0||"}');
select pg_temp.demo_order(1, 'Школа №17', 'МБОУ Школа №17', 2, '{ORDER_USL_6}',
    delivery$ => 0, comment$ => 'Заберут сами');
select pg_temp.demo_order(1, 'ИП Соколов (забрать у клиента)', 'ИП Соколов', 0,
    '{ORDER_USL_COME}', trace$ => -1, comment$ => 'Маршрут еще не назначен');
select pg_temp.demo_order(1, 'Поликлиника №3 (забрать)', 'ГБУЗ Поликлиника №3', 0,
    '{ORDER_USL_COME}', trace$ => 12, colour$ => '$00FFE0C0');
select pg_temp.demo_order(1, 'ООО "Гамма" рекламация', 'ООО "Гамма"', 1,
    '{ORDER_USL_COME_RECLAIM}', trace$ => 12, comment$ => 'Жалоба на полосы',
    items$ => '{"701700000007|20|0|0|0|1||полосы по краю"}');
select pg_temp.demo_order(1, 'Нотариус Лебедева, рекламация', 'Нотариус Лебедева О.П.', 2,
    '{ORDER_USL_COME_RECLAIM,ORDER_USL_RECL_DELIVERED}',
    items$ => '{"701700000008|150|0|0|0|1||бледная печать"}');
select pg_temp.demo_order(1, 'ООО "Дельта-Логистик"' || chr(5), 'ООО "Дельта-Логистик"', 3,
    '{ORDER_USL_6,ORDER_USL_2}', express$ => 1, colour$ => '$00C0C0FF',
    items$ => '{"701700000009|10|1|0|0|0||", "701700000010|11|1|1|0|0||", "701700000011|12|2|0|1|0||корпус треснул", "701700000012|60|3|0|0|0||", "701700000013|61|1|0|0|0|ZAKAZ_007|клиент передумал", "701700000014|62|1|0|0|0|ZAKAZ_008|трещина вала"}');
select pg_temp.demo_order(1, 'Банк "Надежный", отделение 5', 'АО Банк "Надежный"', 3,
    '{ORDER_USL_6,ORDER_USL_2}', comment$ => 'Оплата по счету',
    items$ => '{"701700000015|80|1|0|0|0||", "701700000016|81|7|0|0|0||", "701700000017|82|1|1|1|0||"}');
select pg_temp.demo_order(1, 'ИП Морозова', 'ИП Морозова Т.А.', 4, '{ORDER_USL_6,ORDER_USL_2}',
    delivery$ => 0, items$ => '{"701700000018|200|1|0|0|0||", "|201|1|0|0|0||без наклейки"}');
select pg_temp.demo_order(1, 'ООО "Эпсилон"', 'ООО "Эпсилон"', 5,
    '{ORDER_USL_6,ORDER_USL_2,ORDER_USL_3}',
    items$ => '{"701700000019|30|1|0|0|0||", "701700000020|31|2|1|0|0||", "701700000021|96|7|0|0|0||"}');
select pg_temp.demo_order(1, 'Типография "Зета"', 'ООО Типография "Зета"', 6,
    '{ORDER_USL_6,ORDER_USL_2,ORDER_USL_3}', colour$ => '$00C0FFFF',
    items$ => '{"701700000022|100|1|0|0|0||", "701700000023|101|1|1|0|0||"}');
select pg_temp.demo_order(1, 'ООО "Эта-Строй"', 'ООО "Эта-Строй"', 9,
    '{ORDER_USL_6,ORDER_USL_2,ORDER_USL_3,ORDER_USL_7}',
    items$ => '{"701700000024|140|1|0|0|0||", "701700000025|141|2|0|0|0||"}');
select pg_temp.demo_order(1, 'Тестовый заказ ООО "Тета"', 'ООО "Тета"', 2,
    '{ORDER_USL_6,ORDER_USL_5}', test$ => 1, items$ => '{"701700000026|160|1|0|0|0||"}');
select pg_temp.demo_order(1, 'Детский сад №8', 'МБДОУ Детский сад №8', 0, '{ORDER_USL_1}');

-- A formed waybill: the first finished order of branch 1 completed its materials.
select set_status(n.document_id, get_doceventkind_id('NAKL_FORM'), true)
  from documents_tree n
 where n.dockind_id = get_kind_id('NAKL')
   and n.parent_id = (select document_id from documents_tree
                       where doc_descr = 'Типография "Зета"');

-- Branches 2 and 3: a few orders each.
select documents.register_user(201, 2);
select appl_scaner.registration('sever', 'sever');
select pg_temp.demo_order(2, 'ООО "Север-Энерго"', 'ООО "Север-Энерго"', 1, '{ORDER_USL_6}',
    items$ => '{"701700000031|70|1|0|0|0||"}');
select pg_temp.demo_order(2, 'Библиотека им. Горького', 'МБУК Библиотека', 2,
    '{ORDER_USL_6,ORDER_USL_2}', items$ => '{"701700000032|71|1|0|0|0||"}');
select pg_temp.demo_order(2, 'ООО "Полюс"', 'ООО "Полюс"', 4,
    '{ORDER_USL_6,ORDER_USL_2,ORDER_USL_3}', items$ => '{"701700000033|72|2|0|0|0||"}');

select documents.register_user(301, 2);
select appl_scaner.registration('yug', 'yug');
select pg_temp.demo_order(3, 'ООО "Юг-Агро"', 'ООО "Юг-Агро"', 1, '{ORDER_USL_6}',
    express$ => 1, items$ => '{"701700000041|90|1|0|0|0||"}');
select pg_temp.demo_order(3, 'Санаторий "Кубань"', 'АО Санаторий "Кубань"', 3,
    '{ORDER_USL_6,ORDER_USL_2}', items$ => '{"701700000042|91|7|0|0|0||"}');
