#pragma once
// Record kinds of the three model trees, stored as element 0 of an item's data. The
// numbers are part of the item data that undo commands keep, so they never change.
// 15 to 18 mean different things in the animation and static mesh trees: a type is
// only meaningful together with its tree. 0 means no record.

enum TreeItemType : int {
    ItemNone = 0,

    // skinned mesh tree: {type, a, b, c}
    ItemSkinnedMesh = 1,
    ItemChildBoneIndex = 2,
    ItemChildBoneIndexes = 3,
    ItemHotPoint = 4,
    ItemHotPoints = 5,
    ItemBone = 6,
    ItemBones = 7,
    ItemSurface = 8,
    ItemSurfaces = 9,
    ItemTriangleIndex = 10,
    ItemTriangleIndexes = 11,
    ItemVertex = 12,
    ItemVertices = 13,

    // animation tree: {type, a, b, c}
    ItemAnimation = 14,
    ItemAnimBlock = 15,
    ItemAnimBone = 16,
    ItemAnimBones = 17,
    ItemFrame = 18,
    ItemFrames = 19,
    ItemTranslationKey = 20,
    ItemTranslations = 21,
    ItemTranslationTrack = 22,
    ItemRotationKey = 23,
    ItemRotations = 24,
    ItemRotationTrack = 25,
    ItemKeyFrameAction = 26,
    ItemKeyFrameActions = 27,

    // static mesh tree: {type, pointer to the record}
    ItemStaticMesh = 15,
    ItemStaticSurface = 16,
    ItemStaticTriangleIndex = 17,
    ItemStaticVertex = 18,
};
