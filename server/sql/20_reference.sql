-- Reference data that is not kept as documents: branches, users, nomenclature,
-- barcodes, vocabularies, service types, materials and the item history.

create table appl_user.filials (
    filial_id bigint primary key,
    name      text not null
);

-- Passwords are kept as bcrypt hashes (pgcrypto), never in the clear.
create table appl_user.users (
    user_id   bigint primary key,
    login     text not null,
    pwd_hash  text,
    name      text not null,
    filial_id bigint not null references appl_user.filials,
    blocked   boolean not null default false
);
create unique index users_login on appl_user.users (lower(login));

create table nom_types (
    type_id bigint primary key,
    name    text not null unique
);

create table brands (
    brand_id bigint primary key,
    name     text not null unique
);

-- Prices are per service type: refill (V), restoration (W), sale (П), drum (B).
create table nomenclature (
    id_nom        bigint primary key,
    name          text not null unique,
    type_id       bigint not null references nom_types,
    brand_id      bigint not null references brands,
    is_smtc       integer not null default 0,
    price_refill  numeric(10, 2) not null,
    price_restore numeric(10, 2) not null,
    price_sale    numeric(10, 2) not null,
    price_drum    numeric(10, 2) not null
);
create index nomenclature_name on nomenclature (upper(name) text_pattern_ops);

-- Barcodes the server has learned, with their nomenclature. learned_by is the item
-- that taught a new barcode; deleting that item with its references forgets it.
create table barcodes (
    barcode    text primary key,
    id_nom     bigint not null references nomenclature,
    learned_by bigint references documents_tree on delete set null
);

create table vocab_names (
    vocab_id bigint primary key,
    name     text not null unique
);

create table vocabs (
    vocab_id bigint not null references vocab_names,
    code     bigint not null,
    value    text not null,
    primary key (vocab_id, code)
);

create function get_vocab_id(vocab_name$ text) returns bigint
language plpgsql stable as $$
begin
    return (select vocab_id from vocab_names where name = vocab_name$);
end $$;

-- Service types of an item (type_usl) with the short letter shown in lists and labels.
create table service_types (
    type_usl integer primary key,
    name     text not null,
    short    text not null
);

-- Materials spent by services; brand_id NULL means suitable for every brand.
create table materials (
    material_id   bigint primary key,
    name          text not null,
    material_type text not null,
    brand_id      bigint references brands
);

-- Every add and change of an item leaves a row here.
create table item_history (
    history_id  bigint generated always as identity primary key,
    document_id bigint not null references documents_tree on delete cascade,
    date_of     timestamp(0) not null default localtimestamp(0),
    manager_id  bigint references appl_user.users,
    type_usl    integer references service_types,
    technik_id  bigint references appl_user.users,
    note        text
);
create index item_history_doc on item_history (document_id);
