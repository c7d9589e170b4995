// The program's title, which the window shows.
#include "platform/internal.h"
#include "platform/system.h"

namespace {

std::string gAppTitle;

}  // namespace

namespace platform_internal {

void titleReset() { gAppTitle.clear(); }

}  // namespace platform_internal

void setAppTitle(const std::string& title) { gAppTitle = title; }

const std::string& appTitle() { return gAppTitle; }
