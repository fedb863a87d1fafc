# Sourced by the benchmark scripts: the stand-in database of
# scripts/services.sh and the ten-column table every benchmark reads
# (integer, char, varchar, bigint, decimal, double, timestamp, date, a Boolean
# text and a nullable note). Needs ROOT set to the repository.

eval "$(bash "$ROOT/scripts/services.sh" env)"
PSQL=${PSQL:-$(ls /usr/lib/postgresql/*/bin/psql 2>/dev/null | tail -1)}
[ -x "$PSQL" ] || PSQL=psql

psql_run() {
    PGPASSWORD=$TALLOWMERE_PG_PASSWORD PGOPTIONS="-c client_min_messages=warning" "$PSQL" -X -q -v ON_ERROR_STOP=1 \
        -h "$TALLOWMERE_PG_HOST" -p "$TALLOWMERE_PG_PORT" -U "$TALLOWMERE_PG_USER" -d "$TALLOWMERE_PG_DATABASE" "$@"
}

make_bench_table() { # schema table rows
    psql_run <<SQL
create schema if not exists "$1";
drop table if exists "$1"."$2";
create table "$1"."$2" (
    "ID" integer not null primary key, "CODE" char(8), "NAME" varchar(40), "QTY" bigint,
    "PRICE" decimal(12,2), "RATE" double precision, "CREATED" timestamp, "DAY" date,
    "FLAG" varchar(5), "NOTE" varchar(60));
insert into "$1"."$2"
    select n, 'C' || lpad((n % 10000000)::text, 7, '0'), 'name ' || n, n * 3, (n % 100000) / 4.0, n / 7.0,
           timestamp '2024-01-01' + n * interval '1 minute', date '2024-01-01' + (n % 3650),
           case when n % 2 = 0 then 'true' else 'false' end,
           case when n % 10 = 0 then null else 'a note of some thirty characters' end
      from generate_series(1, $3) as n;
analyze "$1"."$2";
SQL
}
