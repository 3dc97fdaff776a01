// The data-access module: errors and the error log, the connection component, the dataset
// with its SQL text and row cache, and the field classes.
#pragma once

#include "uVORAXDatabase/ErrorLog.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXCacheItem.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXDateTimeField.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXFloatField.h"
#include "uVORAXDatabase/TVORAXGuidField.h"
#include "uVORAXDatabase/TVORAXIntegerField.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "uVORAXDatabase/TVORAXRealField.h"
#include "uVORAXDatabase/TVORAXSmallintField.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "uVORAXDatabase/TVORAXStringField.h"
#include "uVORAXDatabase/VORAXErrors.h"
