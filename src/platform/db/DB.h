// The data-access classes in one include: databases and tables, datasets and
// their fields, data sources and data links.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/db/BlobField.h"
#include "platform/db/DBConnection.h"
#include "platform/db/DBErrors.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DBValue.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDataLink.h"
#include "platform/db/FloatField.h"
#include "platform/db/IntegerField.h"
#include "platform/db/StringField.h"
#include "platform/db/Table.h"

RILO_END_EXPORTS
