#pragma once
// Shared by every change that alters the shape of the animation tree (blocks added,
// pasted or removed, frame and table counts changed): the tree is built again from the
// document under the base name of the animation's file, its root made current.

namespace editing {

void RebuildAnimTree();

} // namespace editing
