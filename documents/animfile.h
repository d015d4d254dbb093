#pragma once
// Placeholder until the document is built.

class AnimFile
{
public:
    AnimFile() = default;
};
