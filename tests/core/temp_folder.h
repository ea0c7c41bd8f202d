#pragma once
#include "common/TempFolder.h"

namespace coretest {
using testsupport::ReadAll;
using testsupport::TempFolder;
}  // namespace coretest
