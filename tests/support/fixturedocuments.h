#pragma once
// Small documents of each kind, built in memory through the documents' own API, for
// tests that need a real mesh or animation to show, edit, open or save. The same three
// documents are committed as files under tests/data/fixtures/ (written by the
// make_fixtures tool from these builders) and can be written anywhere with
// WriteFixtureFiles.
//
// What they hold, so that tests can name it:
//
// Skinned mesh: 4 bones in a parent chain 0 -> 1 -> 2 and 0 -> 3 (child lists {1, 3},
// {2}, {}, {}), their symbol flags giving the names "Left Root", "Right Face",
// "Right Hand" and "Left Lower Leg"; 2 hot points (0: particle effects 12 and 7 on bone
// 1; 1: deals 16384 damage, on bone 2); 2 surfaces (0: 6 indexes, 1: 3 indexes) over 8
// vertices; head track from bone 1 to none, factor -1.
//
// Animation: 3 blocks that fit the skinned mesh (4 bone records in the first):
//   0: id 42, 3 frames, 2 translation and 2 rotation tables, 2 actions (0: "17:
//      Explosive Radial Damage" of radius 292.3522 at (1, 2, 3); 1: "00: Play Sound");
//   1: id 7, 2 frames, 1 translation and 1 rotation table (key 1 is a quarter turn
//      about z), 1 action ("09: Screen Flash");
//   2: id -1, no frames, no tables, no actions.
// The animations database ships empty, so a test that wants a block named from it adds
// a row for kFixtureNamedAnimID.
//
// Static mesh: 3 surfaces (3, 3 and 6 indexes) over 8 vertices.

#include <QString>

class SkinnedMesh;
class AnimFile;
class StaticMesh;

namespace vt::test {

constexpr int kFixtureBones = 4;
constexpr int kFixtureHotPoints = 2;
constexpr int kFixtureSkinnedSurfaces = 2;
constexpr int kFixtureSkinnedVertices = 8;

constexpr int kFixtureBlocks = 3;
constexpr int kFixtureNamedAnimID = 42;  // block 0
constexpr int kFixtureOtherAnimID = 7;   // block 1
constexpr int kFixtureUnsetAnimID = -1;  // block 2

constexpr int kFixtureStaticSurfaces = 3;
constexpr int kFixtureStaticVertices = 8;

// Each replaces the document's content with the fixture (scalar fields included).
void FillFixtureSkinnedMesh(SkinnedMesh& mesh);
void FillFixtureAnimation(AnimFile& animation);
void FillFixtureStaticMesh(StaticMesh& mesh);

// The fixture files' names: fixture.skinnedmesh, fixture.anim, fixture.staticmesh (the
// mesh and its animation share a base name, as the game's files do).
struct FixtureFiles
{
    QString skinnedMesh;
    QString animation;
    QString staticMesh;
};
FixtureFiles FixtureFilesIn(const QString& folder);
// The committed copies under tests/data/fixtures.
FixtureFiles CommittedFixtureFiles();
// Writes the three documents into an existing folder; false when a write failed.
bool WriteFixtureFiles(const QString& folder);

} // namespace vt::test
