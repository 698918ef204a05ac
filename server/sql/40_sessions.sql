-- Session state: the registered user, the session's tags and document locks.
--
-- The registered user is package state on the original server and survives the
-- client's rollbacks. Transactional storage (tables, set_config) would lose it, so it
-- is kept as a shared session-level advisory lock: key (class, user id) in the
-- two-integer key space, which never meets the document locks (single bigint keys).
-- Other sessions see it in pg_locks, which is how a lock holder is named.

create function documents.user_key_class(operator$ boolean) returns integer
language sql immutable as $$
    select case when operator$ then 1396920146 else 1396920147 end
$$;

-- The user a session registered under one class of the key space, or NULL.
create function documents.registered_user(pid$ integer, operator$ boolean) returns bigint
language plpgsql stable as $$
begin
    return (select l.objid::bigint
              from pg_locks l
             where l.locktype = 'advisory' and l.pid = pid$ and l.objsubid = 2 and l.granted
               and l.database = (select oid from pg_database where datname = current_database())
               and l.classid = documents.user_key_class(operator$)::oid
             limit 1);
end $$;

create function documents.set_registered_user(operator$ boolean, user_id$ bigint)
returns void
language plpgsql as $$
declare
    key_class integer := documents.user_key_class(operator$);
    held bigint;
begin
    loop
        held := documents.registered_user(pg_backend_pid(), operator$);
        exit when held is null;
        perform pg_advisory_unlock_shared(key_class, held::integer);
    end loop;
    if user_id$ is not null then
        perform pg_advisory_lock_shared(key_class, user_id$::integer);
    end if;
end $$;

-- Runs the session as a technical user until an operator registers.
create function documents.register_user(user_id$ bigint, app_id$ integer default null)
returns void
language plpgsql as $$
begin
    if not exists (select 1 from appl_user.users where user_id = user_id$) then
        perform raise_application_error(-20010,
            format('Пользователь %s не зарегистрирован в системе', user_id$));
    end if;
    perform documents.set_registered_user(false, user_id$);
end $$;

-- The operator registered in this session, else the technical user, else NULL.
create function documents.get_user_id() returns bigint
language sql stable as $$
    select coalesce(documents.registered_user(pg_backend_pid(), true),
                    documents.registered_user(pg_backend_pid(), false))
$$;

create function appl_user.get_user_filial(user_id$ bigint) returns bigint
language plpgsql stable as $$
begin
    return (select filial_id from appl_user.users where user_id = user_id$);
end $$;

create function appl_user.get_user_name(user_id$ bigint) returns text
language plpgsql stable as $$
begin
    return (select name from appl_user.users where user_id = user_id$);
end $$;

-- Checks an operator's login and password and registers the operator for the session.
-- 0 accepted; 1 unknown login; 2 wrong password; 3 account blocked. A refused attempt
-- also ends the registration of the previous operator.
create function appl_scaner.registration(login$ text, password$ text) returns integer
language plpgsql as $$
declare
    u appl_user.users;
begin
    perform documents.set_registered_user(true, null);
    select * into u from appl_user.users where lower(login) = lower(login$);
    if not found then
        return 1;
    end if;
    if u.pwd_hash is null or password$ is null
       or crypt(password$, u.pwd_hash) <> u.pwd_hash then
        return 2;
    end if;
    if u.blocked then
        return 3;
    end if;
    perform documents.set_registered_user(true, u.user_id);
    return 0;
end $$;

-- Session tags for the administrator. pg_stat_activity.application_name takes ASCII
-- only, so it gets the action (a log file name); module and client information are
-- kept per backend and shown with everything else in dbms_application_info."v$session".
create table dbms_application_info.sessions (
    pid           integer primary key,
    backend_start timestamptz not null,
    module        text,
    action        text,
    client_info   text
);

create function dbms_application_info.this_session() returns dbms_application_info.sessions
language plpgsql as $$
declare
    s dbms_application_info.sessions;
    started timestamptz := (select backend_start from pg_stat_activity
                             where pid = pg_backend_pid());
begin
    insert into dbms_application_info.sessions (pid, backend_start)
    values (pg_backend_pid(), started)
    on conflict (pid) do update
        set backend_start = excluded.backend_start,
            module = case when sessions.backend_start = excluded.backend_start
                          then sessions.module end,
            action = case when sessions.backend_start = excluded.backend_start
                          then sessions.action end,
            client_info = case when sessions.backend_start = excluded.backend_start
                               then sessions.client_info end
    returning * into s;
    return s;
end $$;

-- Stores the given tags of this session (a NULL argument leaves that tag alone).
create function dbms_application_info.save(module$ text, action$ text, client_info$ text,
                                           set_module$ boolean, set_action$ boolean,
                                           set_client_info$ boolean)
returns void
language plpgsql as $$
begin
    perform dbms_application_info.this_session();
    update dbms_application_info.sessions
       set module = case when set_module$ then module$ else module end,
           action = case when set_action$ then action$ else action end,
           client_info = case when set_client_info$ then client_info$ else client_info end
     where pid = pg_backend_pid();
    if set_action$ then
        perform set_config('application_name', coalesce(action$, ''), false);
    end if;
end $$;

create function dbms_application_info.set_module(module_name text, action_name text)
returns void
language sql as $$
    select dbms_application_info.save(module_name, action_name, null, true, true, false)
$$;

create function dbms_application_info.set_action(action_name text) returns void
language sql as $$ select dbms_application_info.save(null, action_name, null, false, true, false) $$;

create function dbms_application_info.set_client_info(client_info text) returns void
language sql as $$ select dbms_application_info.save(null, null, client_info, false, false, true) $$;

create view dbms_application_info."v$session" as
select a.pid, a.usename, a.application_name, i.module, i.action, i.client_info,
       coalesce(documents.registered_user(a.pid, true),
                documents.registered_user(a.pid, false)) as user_id,
       a.backend_start, a.xact_start, a.state
  from pg_stat_activity a
  left join dbms_application_info.sessions i
         on i.pid = a.pid and i.backend_start = a.backend_start
 where a.datname = current_database();

-- User locks with the codes of the original server: 0 granted, 1 timed out (held
-- elsewhere), 3 bad argument, 4 already held by this session. Ids are single bigint
-- advisory keys, so a lock shows in pg_locks with objsubid 1 (classid = high 32 bits,
-- objid = low 32 bits).
create function dbms_lock.x_mode() returns integer language sql immutable as $$ select 6 $$;
create function dbms_lock.s_mode() returns integer language sql immutable as $$ select 4 $$;
create function dbms_lock.maxwait() returns integer language sql immutable as $$ select 32767 $$;

create function dbms_lock.holders(id bigint) returns setof integer
language sql stable as $$
    select l.pid
      from pg_locks l
     where l.locktype = 'advisory' and l.objsubid = 1 and l.granted
       and l.database = (select oid from pg_database where datname = current_database())
       and l.classid = (id >> 32)::oid and l.objid = (id & 4294967295)::oid
$$;

create function dbms_lock.request(id integer, lockmode integer default 6,
                                  timeout integer default 32767,
                                  release_on_commit boolean default false)
returns integer
language plpgsql as $$
declare
    deadline timestamptz;
    got boolean;
begin
    if id is null or id < 0 or id > 1073741823 or lockmode not in (4, 6)
       or coalesce(timeout, 0) < 0 then
        return 3;
    end if;
    if pg_backend_pid() in (select dbms_lock.holders(id)) then
        return 4;
    end if;
    deadline := clock_timestamp() + make_interval(secs => coalesce(timeout, 0));
    loop
        got := case
            when release_on_commit and lockmode = 6 then pg_try_advisory_xact_lock(id::bigint)
            when release_on_commit then pg_try_advisory_xact_lock_shared(id::bigint)
            when lockmode = 6 then pg_try_advisory_lock(id::bigint)
            else pg_try_advisory_lock_shared(id::bigint)
        end;
        if got then
            return 0;
        end if;
        if clock_timestamp() >= deadline then
            return 1;
        end if;
        perform pg_sleep(0.05);
    end loop;
end $$;

-- Releases a lock taken without release_on_commit: 0 released, 4 not held.
create function dbms_lock.release(id integer) returns integer
language plpgsql as $$
begin
    if pg_advisory_unlock(id::bigint) or pg_advisory_unlock_shared(id::bigint) then
        return 0;
    end if;
    return 4;
end $$;

-- Who holds the lock of a document: user, program and since when, for the user to read.
create function get_locked_doc_by_id(doc_id$ bigint) returns text
language plpgsql as $$
declare
    holder record;
begin
    perform pg_stat_clear_snapshot();
    select s.pid, appl_user.get_user_name(s.user_id) as user_name, s.module,
           s.usename, coalesce(s.xact_start, s.backend_start) as since
      into holder
      from dbms_application_info."v$session" s
     where s.pid in (select dbms_lock.holders(doc_id$)) and s.pid <> pg_backend_pid()
     limit 1;
    if not found then
        return format('Документ %s сейчас никем не заблокирован', doc_id$);
    end if;
    return format('Пользователь: %s; программа: %s; с %s',
                  coalesce(holder.user_name, holder.usename),
                  coalesce(holder.module, 'неизвестна'),
                  to_char(holder.since, 'DD.MM.YYYY HH24:MI:SS'));
end $$;
