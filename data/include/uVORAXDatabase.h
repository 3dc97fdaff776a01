// The data-access module: errors and the error log, the connection component and the dataset.
#pragma once

#include "uVORAXDatabase/ErrorLog.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"
