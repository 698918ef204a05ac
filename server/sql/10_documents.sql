-- The document model: every business object (service order, item, waybill, waybill
-- line, competitor) is a document of a kind, with typed properties and a history of
-- status events. The workstation reads documents_tree, doc_properties and doc_events
-- directly, so their names and columns are part of the contract.

create table dockindstree (
    dockind_id bigint primary key,
    name       text not null unique,
    descr      text not null
);

-- Status events of each kind; descr is the status text users see.
create table doceventkinds (
    doceventkind_id bigint primary key,
    dockind_id      bigint not null references dockindstree,
    name            text not null unique,
    descr           text not null
);

-- Allowed status changes; a NULL from_event is the first status of a new document.
create table doc_transitions (
    from_event bigint references doceventkinds,
    to_event   bigint not null references doceventkinds,
    unique nulls not distinct (from_event, to_event)
);

-- Property definitions; numbers go to doc_prop_value, texts to doc_prop_str.
create table docprops (
    docprop_id bigint primary key,
    dockind_id bigint not null references dockindstree,
    name       text not null,
    value_type char(1) not null check (value_type in ('N', 'S')),
    descr      text not null,
    unique (dockind_id, name)
);

create sequence documents_seq start 3000001;

create table documents_tree (
    document_id bigint primary key default nextval('documents_seq'),
    dockind_id  bigint not null references dockindstree,
    parent_id   bigint references documents_tree on delete cascade,
    doc_name    text not null default '',
    doc_descr   text not null,
    doc_date    timestamp(0) not null default localtimestamp(0),
    created_by  bigint
);
create index documents_tree_parent on documents_tree (parent_id);
create index documents_tree_kind on documents_tree (dockind_id);

-- plural/multi/repeat address list-valued properties; plain properties use 0, 0, 0.
create table doc_properties (
    document_id    bigint not null references documents_tree on delete cascade,
    docprop_id     bigint not null references docprops,
    plural         integer not null default 0,
    multi          integer not null default 0,
    repeat         integer not null default 0,
    doc_prop_value numeric,
    doc_prop_str   text,
    primary key (document_id, docprop_id, plural, multi, repeat)
);
create index doc_properties_value on doc_properties (docprop_id, doc_prop_value);
create index doc_properties_str on doc_properties (docprop_id, doc_prop_str);

-- The plain properties (not list-valued): one value per document and property.
create view doc_plain_properties as
select * from doc_properties where plural = 0 and multi = 0 and repeat = 0;

-- history 0 marks the current event; older events count up from 1.
create table doc_events (
    docevent_id     bigint generated always as identity primary key,
    document_id     bigint not null references documents_tree on delete cascade,
    doceventkind_id bigint not null references doceventkinds,
    history         integer not null default 0,
    event_date      timestamp(0) not null default localtimestamp(0),
    user_id         bigint
);
create unique index doc_events_current on doc_events (document_id) where history = 0;
create index doc_events_kind on doc_events (doceventkind_id) where history = 0;
-- add_event moves every event of a document one step back in its history.
create index doc_events_document on doc_events (document_id);

-- Lookups by name. Unknown names give NULL, so queries simply find nothing; the
-- status procedure checks them itself.
--
-- The lookups here and the reads of one document are PL/pgSQL: a session keeps the plans
-- of their queries, where an SQL function's query is planned again at every call (which
-- costs more than the lookup itself).

create function get_kind_id(kind_name$ text) returns bigint
language plpgsql stable as $$
begin
    return (select dockind_id from dockindstree where name = kind_name$);
end $$;

create function get_dockindstree_id(kind_name$ text) returns bigint
language plpgsql stable as $$
begin
    return (select dockind_id from dockindstree where name = kind_name$);
end $$;

create function get_doceventkind_id(event_name$ text) returns bigint
language plpgsql stable as $$
begin
    return (select doceventkind_id from doceventkinds where name = event_name$);
end $$;

create function get_docevent_kind_id(dockind_id$ bigint, event_name$ text) returns bigint
language plpgsql stable as $$
begin
    return (select doceventkind_id from doceventkinds
             where dockind_id = dockind_id$ and name = event_name$);
end $$;

create function get_docpropid_byname(prop_name$ text, kind_name$ text) returns bigint
language plpgsql stable as $$
begin
    return (select p.docprop_id
              from docprops p join dockindstree k on k.dockind_id = p.dockind_id
             where p.name = prop_name$ and k.name = kind_name$);
end $$;

-- documents: the package of document primitives used by every other package.

create function documents.get_doc_descr(document_id$ bigint) returns text
language plpgsql stable as $$
begin
    return (select doc_descr from documents_tree where document_id = document_id$);
end $$;

-- Left an SQL function on purpose: its query is parsed at every call, and parsing takes in
-- what other sessions changed in the catalogue meanwhile, so that a server function
-- replaced while this session's transaction is open is called in its new form from the
-- next check of a document on (plans kept by PL/pgSQL never look again).
create function documents.kind_of(document_id$ bigint) returns text
language sql stable as $$
    select k.name from documents_tree d join dockindstree k using (dockind_id)
     where d.document_id = document_id$
$$;

create function documents.prop_def(document_id$ bigint, prop_name$ text)
returns docprops
language plpgsql stable as $$
declare
    def docprops;
begin
    select p.* into def from documents_tree d join docprops p using (dockind_id)
     where d.document_id = document_id$ and p.name = prop_name$;
    return def;
end $$;

-- The stored value of a plain property (both columns; the definition says which is used).
create function documents.get_value(document_id$ bigint, prop_name$ text) returns doc_properties
language plpgsql stable as $$
declare
    value doc_properties;
begin
    select v.* into value
      from documents_tree d
      join docprops p on p.dockind_id = d.dockind_id and p.name = prop_name$
      join doc_plain_properties v
        on v.document_id = d.document_id and v.docprop_id = p.docprop_id
     where d.document_id = document_id$;
    return value;
end $$;

create function documents.get_num(document_id$ bigint, prop_name$ text) returns numeric
language sql stable as $$ select (documents.get_value(document_id$, prop_name$)).doc_prop_value $$;

create function documents.get_str(document_id$ bigint, prop_name$ text) returns text
language sql stable as $$ select (documents.get_value(document_id$, prop_name$)).doc_prop_str $$;

-- Sets a plain property; NULL removes it.
create function documents.set_prop(document_id$ bigint, prop_name$ text,
                                   num$ numeric, str$ text default null)
returns void
language plpgsql as $$
declare
    def docprops := documents.prop_def(document_id$, prop_name$);
begin
    if def.docprop_id is null then
        perform raise_application_error(-20010, format(
            'Свойство %s не определено для документа %s', prop_name$, document_id$));
    end if;
    if (def.value_type = 'N' and num$ is null) or (def.value_type = 'S' and str$ is null) then
        delete from doc_properties
         where document_id = document_id$ and docprop_id = def.docprop_id
           and plural = 0 and multi = 0 and repeat = 0;
        return;
    end if;
    insert into doc_properties (document_id, docprop_id, doc_prop_value, doc_prop_str)
    values (document_id$, def.docprop_id,
            case when def.value_type = 'N' then num$ end,
            case when def.value_type = 'S' then str$ end)
    on conflict (document_id, docprop_id, plural, multi, repeat)
    do update set doc_prop_value = excluded.doc_prop_value,
                  doc_prop_str = excluded.doc_prop_str;
end $$;

create function documents.set_num(document_id$ bigint, prop_name$ text, value$ numeric)
returns void
language sql as $$ select documents.set_prop(document_id$, prop_name$, value$, null) $$;

create function documents.set_str(document_id$ bigint, prop_name$ text, value$ text)
returns void
language sql as $$ select documents.set_prop(document_id$, prop_name$, null, value$) $$;

create function documents.create_doc(kind_name$ text, parent_id$ bigint, descr$ text,
                                     doc_name$ text default '')
returns bigint
language sql as $$
    insert into documents_tree (dockind_id, parent_id, doc_name, doc_descr, created_by)
    values (get_kind_id(kind_name$), parent_id$, doc_name$, descr$, documents.get_user_id())
    returning document_id
$$;

-- The current status event of a document: its name and its text.
create function documents.status_of(document_id$ bigint) returns text
language plpgsql stable as $$
begin
    return (select k.name from doc_events e join doceventkinds k using (doceventkind_id)
             where e.document_id = document_id$ and e.history = 0);
end $$;

create function documents.status_descr(document_id$ bigint) returns text
language plpgsql stable as $$
begin
    return (select k.descr from doc_events e join doceventkinds k using (doceventkind_id)
             where e.document_id = document_id$ and e.history = 0);
end $$;

-- Records a status event without any rule; set_status is the checked way in.
create function documents.add_event(document_id$ bigint, doceventkind_id$ bigint)
returns void
language sql as $$
    update doc_events set history = history + 1 where document_id = document_id$;
    insert into doc_events (document_id, doceventkind_id, user_id)
    values (document_id$, doceventkind_id$, documents.get_user_id());
$$;
