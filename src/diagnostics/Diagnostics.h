#pragma once

// The diagnostics library: structured log records on standard output and debug checks, each
// call compiled in only where its build switch is defined:
//   QRNW_DEBUGUTILS_LOG       the QRNW_LOG_... calls
//   QRNW_DEBUGUTILS_ASSERT    the QRNW_ASSERT_..., QRNW_PRECONDITION_..., QRNW_POSTCONDITION_... calls
//   QRNW_DEBUGUTILS_PROFILER  the QRNW_PROFILER_... calls
// The shipped game defines none of them.

#include "diagnostics/AssertDebug.h"
#include "diagnostics/AssertDebugObjects.h"
#include "diagnostics/AssertPostcondition.h"
#include "diagnostics/AssertPrecondition.h"
#include "diagnostics/CompilerFlagAttribute.h"
#include "diagnostics/ConditionalProfiler.h"
#include "diagnostics/Log.h"
#include "diagnostics/LogLevel.h"
