#pragma once
// The fixed item path of every record kind in the three model trees: the row numbers
// from the root down. Rows of items hidden by the hide options are the rows they would
// have, so a path stays valid whatever the tree shows. Undo commands find their record's
// item again through these after the tree was rebuilt.

#include <QVector>

namespace itempaths {

// Skinned mesh tree: root {0}, then Bones, Hot Points, Surfaces and Vertices groups.
inline QVector<int> SkinnedMesh() { return {0}; }
inline QVector<int> Bone(int bone) { return {0, 0, bone}; }
inline QVector<int> ChildBoneIndex(int bone, int child) { return {0, 0, bone, 0, child}; }
inline QVector<int> HotPoints() { return {0, 1}; }
inline QVector<int> HotPoint(int hotPoint) { return {0, 1, hotPoint}; }
inline QVector<int> SkinnedSurface(int surface) { return {0, 2, surface}; }
inline QVector<int> SkinnedTriangleIndex(int surface, int index) { return {0, 2, surface, 0, index}; }
inline QVector<int> SkinnedVertex(int vertex) { return {0, 3, vertex}; }

// Animation tree: root {0}, a block per row, and in each block its Bones, Frames,
// Translations, Rotations and Key Frame Actions groups.
inline QVector<int> Animation() { return {0}; }
inline QVector<int> AnimBlock(int block) { return {0, block}; }
inline QVector<int> AnimBone(int block, int bone) { return {0, block, 0, bone}; }
inline QVector<int> AnimFrame(int block, int frame) { return {0, block, 1, frame}; }
inline QVector<int> TranslationKey(int block, int table, int frame) { return {0, block, 2, table, frame}; }
inline QVector<int> RotationKey(int block, int table, int frame) { return {0, block, 3, table, frame}; }
inline QVector<int> KeyFrameActions(int block) { return {0, block, 4}; }
inline QVector<int> KeyFrameAction(int block, int action) { return {0, block, 4, action}; }

// Static mesh tree: root {0}, then the Surfaces and Vertices groups.
inline QVector<int> StaticMesh() { return {0}; }
inline QVector<int> StaticSurface(int surface) { return {0, 0, surface}; }
inline QVector<int> StaticTriangleIndex(int surface, int index) { return {0, 0, surface, 0, index}; }
inline QVector<int> StaticVertex(int vertex) { return {0, 1, vertex}; }

} // namespace itempaths
