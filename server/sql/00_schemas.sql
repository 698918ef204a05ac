-- Schemas of the server packages and the few objects every package uses.
-- Package functions live in a schema named after the package, so calls read
-- as in the workstation's statements: appl_scaner.add_barcode(...).

create schema documents;
create schema appl_scaner;
create schema appl_zrs_scaner;
create schema appl_user;
create schema appl_message;
create schema appl_usl;
create schema types_criteries;
create schema dbms_lock;
create schema dbms_application_info;

-- The one-row table of queries that select no table.
create view dual as select 'X'::varchar(1) as dummy;

-- Version banner; the workstation shows its first line.
create view "v$version" as
select 'PostgreSQL ' || current_setting('server_version') || ' - Scan server stand-in' as banner;

-- Errors meant for the user carry Oracle's application error code in front of the
-- text ("ORA-20010: ..."), which the workstation recognises.
create function raise_application_error(code integer, message text)
returns void
language plpgsql as $$
begin
    raise exception using message = format('ORA-%s: %s', abs(code), message),
                          errcode = 'P0001';
end $$;

-- A list of strings, as the order list receives the event names of a work mode.
create function t_string_list(variadic items text[])
returns text[]
language sql immutable as $$ select items $$;
