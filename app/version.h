#pragma once
// The program's version: given to the application object, stamped into the settings
// and shown in the about box.

namespace vt {
inline constexpr char kProgramVersion[] = "0.9.2";
}
