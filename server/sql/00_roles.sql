-- Roles of the server, made once per cluster (roles are not kept per database):
--   scan_owner        owns every server object; functions that write run as this role.
--   scan_workstation  what the workstation's service login may do (see 85_workstation.sql).
--                     It cannot log on: the administrator makes the service login a member
--                     (create role ... login password ... in role scan_workstation).
-- The installing superuser makes the extension and hands the rest of the install to the
-- owner, so no server object belongs to a superuser.

do $$
begin
    if not exists (select from pg_roles where rolname = 'scan_owner') then
        create role scan_owner nologin;
    end if;
    if not exists (select from pg_roles where rolname = 'scan_workstation') then
        create role scan_workstation nologin;
    end if;
    -- The owner names the holders of document locks, who log on as other roles.
    grant pg_read_all_stats to scan_owner;
    execute format('grant create on database %I to scan_owner', current_database());
end $$;

create extension if not exists pgcrypto;
grant create on schema public to scan_owner;

-- A function is callable only where a grant says so.
alter default privileges for role scan_owner revoke execute on functions from public;

set role scan_owner;
