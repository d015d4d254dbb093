#pragma once
// Placeholder until the document is built.

class StaticMesh
{
public:
    StaticMesh() = default;
};
