-- The configuration every installation needs: document kinds, their status events
-- and allowed changes, property definitions, service types, vocabulary names, the
-- head branch and the technical user that sessions run as before an operator logs on.

insert into dockindstree (dockind_id, name, descr) values
    (1, 'ORDER_USL', 'Заказ на услуги'),
    (2, 'ZAKAZ',     'Позиция заказа'),
    (3, 'NAKL',      'Расходная накладная'),
    (4, 'NAKL_CH',   'Строка расходной накладной'),
    (5, 'CONCURENT', 'Конкурент');

insert into doceventkinds (doceventkind_id, dockind_id, name, descr) values
    (101, 1, 'ORDER_USL_1',              'оформлен'),
    (102, 1, 'ORDER_USL_COME',           'забрать'),
    (103, 1, 'ORDER_USL_COME_RECLAIM',   'забрать рекламацию'),
    (104, 1, 'ORDER_USL_RECL_DELIVERED', 'рекламация доставлена'),
    (105, 1, 'ORDER_USL_6',              'на приемке'),
    (106, 1, 'ORDER_USL_5',              'тест проведен'),
    (107, 1, 'ORDER_USL_2',              'в обработке'),
    (108, 1, 'ORDER_USL_3',              'обработан'),
    (109, 1, 'ORDER_USL_7',              'счет выставлен'),
    (201, 2, 'created',                  'создан'),
    (202, 2, 'ZAKAZ_001',                'принят'),
    (203, 2, 'ZAKAZ_007',                'возврат'),
    (204, 2, 'ZAKAZ_008',                'брак'),
    (205, 2, 'ZAKAZ_009',                'счет выставлен'),
    (301, 3, 'NAKL_NEW',                 'подготовлена'),
    (302, 3, 'NAKL_FORM',                'оформлена'),
    (401, 4, 'NAKL_CH_NEW',              'строка'),
    (501, 5, 'CONCURENT_ACTIVE',         'действует'),
    (502, 5, 'CONCURENT_CLOSED',         'закрыт');

insert into doc_transitions (from_event, to_event)
select get_doceventkind_id(f), get_doceventkind_id(t)
  from (values
    -- service orders: ordered, collected, received, (tested), processed, invoiced
    (null, 'ORDER_USL_1'), (null, 'ORDER_USL_COME'), (null, 'ORDER_USL_COME_RECLAIM'),
    (null, 'ORDER_USL_6'),
    ('ORDER_USL_1', 'ORDER_USL_COME'), ('ORDER_USL_1', 'ORDER_USL_6'),
    ('ORDER_USL_COME', 'ORDER_USL_6'), ('ORDER_USL_COME', 'ORDER_USL_2'),
    ('ORDER_USL_COME', 'ORDER_USL_5'),
    ('ORDER_USL_COME_RECLAIM', 'ORDER_USL_RECL_DELIVERED'),
    ('ORDER_USL_COME_RECLAIM', 'ORDER_USL_2'), ('ORDER_USL_COME_RECLAIM', 'ORDER_USL_5'),
    ('ORDER_USL_RECL_DELIVERED', 'ORDER_USL_2'), ('ORDER_USL_RECL_DELIVERED', 'ORDER_USL_5'),
    ('ORDER_USL_6', 'ORDER_USL_2'), ('ORDER_USL_6', 'ORDER_USL_5'),
    ('ORDER_USL_5', 'ORDER_USL_2'), ('ORDER_USL_5', 'ORDER_USL_7'),
    ('ORDER_USL_2', 'ORDER_USL_3'),
    ('ORDER_USL_3', 'ORDER_USL_7'), ('ORDER_USL_3', 'ORDER_USL_2'),
    -- items
    (null, 'created'),
    ('created', 'ZAKAZ_001'), ('created', 'ZAKAZ_007'), ('created', 'ZAKAZ_008'),
    ('ZAKAZ_001', 'ZAKAZ_007'), ('ZAKAZ_001', 'ZAKAZ_008'), ('ZAKAZ_001', 'ZAKAZ_009'),
    ('ZAKAZ_007', 'ZAKAZ_001'), ('ZAKAZ_007', 'ZAKAZ_008'),
    ('ZAKAZ_008', 'ZAKAZ_001'), ('ZAKAZ_008', 'ZAKAZ_007'),
    -- waybills and their lines
    (null, 'NAKL_NEW'), ('NAKL_NEW', 'NAKL_FORM'), (null, 'NAKL_CH_NEW'),
    -- competitors
    (null, 'CONCURENT_ACTIVE'), ('CONCURENT_ACTIVE', 'CONCURENT_CLOSED'),
    ('CONCURENT_CLOSED', 'CONCURENT_ACTIVE')
  ) as t (f, t);

insert into docprops (docprop_id, dockind_id, name, value_type, descr) values
    (1001, 1, 'FILIAL',          'N', 'Филиал'),
    (1002, 1, 'CLIENT',          'S', 'Клиент'),
    (1003, 1, 'EXPRESS',         'N', 'Срочность: 1 срочно, 0 нет'),
    (1004, 1, 'TEST',            'N', 'Тестовый заказ: 1'),
    (1005, 1, 'TYPE_DELIVERY',   'N', 'Отгрузка: 0 без отгрузки, 1 доставка'),
    (1006, 1, 'COLOUR',          'S', 'Цвет строки в списке ($00BBGGRR)'),
    (1007, 1, 'TRACE_CH',        'N', 'Маршрут доставки, -1 нет'),
    (1008, 1, 'COMMENT',         'S', 'Примечание к заказу'),
    (2001, 2, 'BARCODE',         'S', 'Штрих-код'),
    (2002, 2, 'NOM',             'N', 'Номенклатура'),
    (2003, 2, 'TYPE_USL',        'N', 'Тип услуги'),
    (2004, 2, 'CHIP',            'N', 'Замена чипа'),
    (2005, 2, 'BOX',             'N', 'Замена корпуса'),
    (2006, 2, 'RECL',            'N', 'Рекламация'),
    (2007, 2, 'COST',            'N', 'Стоимость клиенту'),
    (2008, 2, 'NOTE',            'S', 'Примечание'),
    (2009, 2, 'PRE_RECLAMATION', 'N', 'Предъявление рекламации'),
    (2010, 2, 'RESPONCE',        'N', 'Виновник (ZR_RECL_RESP)'),
    (2011, 2, 'REASON',          'N', 'Причина (ZR_RECL_REASON)'),
    (2012, 2, 'CONCURENT',       'N', 'Конкурент, -1 нет'),
    (2013, 2, 'IS_FULL',         'N', 'Полный, плохой'),
    (2014, 2, 'IS_WORK_BEFORE',  'N', '1 заправлялся до нас, 2 после нас'),
    (4001, 4, 'TOVAR',           'N', 'Материал'),
    (4002, 4, 'COUNT',           'N', 'Количество'),
    (5001, 5, 'IS_PUBLIC',       'N', 'Показывать в списках'),
    (5002, 5, 'FILIAL',          'N', 'Филиал');

insert into service_types (type_usl, name, short) values
    (1, 'Профилактическое восстановление', 'V'),
    (2, 'Восстановление с з/к',            'W'),
    (3, 'Продажа ЗР',                      'П'),
    (7, 'Замена фотовала',                 'B');

insert into vocab_names (vocab_id, name) values
    (1, 'ZR_RECL_RESP'),
    (2, 'ZR_RECL_REASON');

insert into appl_user.filials (filial_id, name) values (1, 'Центральный');

-- The technical user of documents.register_user; it has no password, so nobody logs on as it.
insert into appl_user.users (user_id, login, pwd_hash, name, filial_id, blocked)
values (5056, 'MASTER', null, 'MASTER/Ядро системы', 1, true);
