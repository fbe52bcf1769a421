#pragma once

#include <QString>

// Fixtures shared by the tests.
namespace TestSupport {

// Path of the real FFmpeg ("ffmpeg" on PATH); empty when none is installed.
QString realFfmpeg();
// Path of the scripted stand-in encoder built with the tests.
QString fakeEncoder();

} // namespace TestSupport
