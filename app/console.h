#pragma once
// Placeholder until the console log is built.

#include <QtGlobal>

class Console
{
public:
    Console() = default;
};
