#pragma once

#include <QString>

// The program's version, set once in the top-level CMakeLists.txt (project VERSION).
namespace AppVersion
{

// "14.0"
QString text();

} // namespace AppVersion
