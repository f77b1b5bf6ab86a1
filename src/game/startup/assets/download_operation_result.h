/*
 * Lists the outcomes by which callers tell how a download ended.
 */
#pragma once

#include "engine/core/named_enum.h"

NAMED_ENUM(DownloadOperationResult, Success, Aborted, InvalidRequest, ConnectionError, FreeSpaceError);
