#pragma once
// Placeholder until the document is built.

class SkinnedMesh
{
public:
    SkinnedMesh() = default;
};
