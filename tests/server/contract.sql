-- Helpers of the server contract tests, installed in each test database.
-- The workstation's PostgreSQL texts (server/README.md) are stored in
-- contract.statements and prepared in each session exactly as the client sends them:
-- named placeholders numbered $1..$n, parameters untyped (inferred by the server).
-- They are prepared and run as the workstation's service login, as the client does;
-- the tests' own checks of the server state run as the superuser.

create extension if not exists pgtap;
create extension if not exists dblink;
create schema contract;

create table contract.statements (name text primary key, pg_text text not null);
create table contract.settings (conninfo text not null, workstation text not null);

-- Runs as the workstation's login until set_config('role', 'none', false) (or an error,
-- which undoes the change with its subtransaction). The way back calls no function of
-- contract, which the login may not use.
create function contract.as_workstation() returns void
language sql as $$ select set_config('role', (select workstation from contract.settings), false) $$;

create function contract.prepare_all() returns void
language plpgsql as $$
declare
    s contract.statements;
begin
    for s in select * from contract.statements loop
        perform contract.as_workstation();
        execute format('prepare %I as %s', s.name, s.pg_text);
        perform set_config('role', 'none', false);
    end loop;
end $$;

-- The SQLSTATE of a command run in a session of the workstation's login (a dblink
-- connection kept for the test), or NULL when it succeeds.
create function contract.refusal(command text) returns text
language plpgsql as $$
begin
    if not 'workstation' = any(coalesce(dblink_get_connections(), '{}')) then
        perform dblink_connect('workstation',
                               (select conninfo || ' user=' || workstation from contract.settings));
    end if;
    perform dblink_exec('workstation', command);
    return null;
exception when others then
    return sqlstate;
end $$;

-- Runs a prepared statement with text arguments (NULL stays NULL); one jsonb per row,
-- keyed by the result column names.
create function contract.run(name text, variadic args text[] default '{}')
returns setof jsonb
language plpgsql as $$
declare
    r record;
    call text := format('execute %I', name);
begin
    if cardinality(args) > 0 then
        call := call || '(' || (select string_agg(quote_nullable(a), ', ' order by n)
                                 from unnest(args) with ordinality as t (a, n)) || ')';
    end if;
    perform contract.as_workstation();
    for r in execute call loop
        return next to_jsonb(r);
    end loop;
    perform set_config('role', 'none', false);
end $$;

-- The first row of a statement, as the client reads its out-variables.
create function contract.one(name text, variadic args text[] default '{}') returns jsonb
language sql as $$ select j from contract.run(name, variadic args) j limit 1 $$;

-- A second session on the same database, with the statements prepared there too.
create function contract.open_other(conn text) returns text
language sql as $$
    select dblink_connect(conn, (select conninfo from contract.settings));
    select x from dblink(conn, 'select contract.prepare_all()::text') as t (x text);
$$;

create function contract.other(conn text, name text, variadic args text[] default '{}')
returns jsonb
language sql as $$
    select j from dblink(conn, format('select contract.one(%L, variadic %L::text[])',
                                      name, args)) as t (j jsonb)
$$;

-- The text of a server error, or NULL when the statement succeeds.
create function contract.error_of(name text, variadic args text[] default '{}') returns text
language plpgsql as $$
begin
    perform contract.run(name, variadic args);
    return null;
exception when others then
    return sqlerrm;
end $$;

-- A demo document by the start of its name (chr(5) ignored), as text for contract.run.
create function contract.doc(kind text, name_start text) returns text
language sql stable as $$
    select min(document_id)::text from documents_tree
     where dockind_id = get_kind_id(kind)
       and replace(doc_descr, chr(5), '') like name_start || '%'
$$;

-- An item of a demo order by its barcode.
create function contract.item(barcode text) returns text
language sql stable as $$
    select max(document_id)::text from doc_properties
     where docprop_id = get_docpropid_byname('BARCODE', 'ZAKAZ') and doc_prop_str = barcode
$$;
