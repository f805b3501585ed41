// The PostgreSQL driver: a connection to a server through libpq.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <memory>
#include <string>

#include "platform/db/DBConnection.h"

// ConnectionString: anything libpq accepts ("host=/run/postgresql dbname=notes",
// "postgresql://user@server/notes"), handed over unchanged. Text is exchanged
// as UTF-8 whatever the server's encoding; the server converts.
std::unique_ptr<TDBConnection> OpenPostgresConnection(const std::string& ConnectionString);

// Column kind of a PostgreSQL type (its pg_type name, the base type of a
// domain): int2/int4/int8/oid -> ftInteger; float4/float8/numeric -> ftFloat;
// varchar/bpchar -> ftString (Size from the type modifier); name -> ftString of
// 63; text/json/jsonb/xml -> ftMemo; bytea -> ftBlob; any other type ->
// ftString over its text form.
TFieldDef PostgresFieldDefOf(const std::string& TypeName, int TypeModifier);

RILO_END_EXPORTS
