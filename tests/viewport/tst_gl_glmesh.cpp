// GLMesh drawn through the program's own shaders into a framebuffer with a real
// OpenGL context: tint of the selected surface, vertices moved by their bone's matrix,
// outline lines and points, the GL state a draw leaves behind, and textures whose mip
// chain, made on the CPU, samples like the one the driver generates.

#include "glfixture.h"
#include "testsupport.h"

#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QtTest>

#include <algorithm>
#include <memory>

using vt::test::AppendRect;
using vt::test::FillMesh;

// The tests share one fixture with its context, programs and framebuffer. Nothing here assumes the
// state a previous test left: each one that reads pixels clears and binds its program first.
class TestGLMesh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshMeshDrawsNothing();
    void drawTintsOnlyTheSelectedSurface_data();
    void drawTintsOnlyTheSelectedSurface();
    void verticesFollowTheirBone_data();
    void verticesFollowTheirBone();
    void outlineIsLinesOrPoints_data();
    void outlineIsLinesOrPoints();
    void pointsStandAtEveryIndex();
    void drawLeavesNoAttributeArrayEnabled();
    void clearKeepsBoundsSelectionAndOutlineTexture();
    void indexBufferHoldsTwoBytesPerIndex();
    void textureSamplesLikeTheDriversMipChain_data();
    void textureSamplesLikeTheDriversMipChain();

private:
    // The framebuffer after a quad from (-1, -1) to (extent, extent) textured with
    // `texture`, sampled as the viewport samples it, or only at mip `level`.
    QImage DrawTextured(QOpenGLTexture* texture, float extent, int level = -1);

    // Must outlive the GL objects made in the tests, which are locals and so gone before it.
    vt::test::GLFixture gl_;
};

void TestGLMesh::initTestCase()
{
    QVERIFY2(gl_.Init(), "no OpenGL context with the program's shaders");
}

// All three ways of drawing must cope with a mesh that has no buffers, surfaces or textures: no
// pixel changes and no GL error is raised.
void TestGLMesh::freshMeshDrawsNothing()
{
    GLMesh mesh;
    gl_.Clear(Qt::black);
    gl_.Use(gl_.plain);
    mesh.Draw(&gl_.plain, &gl_.context);
    mesh.DrawPoints(&gl_.plain, &gl_.context);
    mesh.DrawSelectedSurfaceOutline(&gl_.plain, &gl_.context, 1);
    QCOMPARE(gl_.fbo->toImage().pixelColor(32, 32), QColor(Qt::black));
    QCOMPARE(gl_.gl->glGetError(), GLenum(GL_NO_ERROR));
}

void TestGLMesh::drawTintsOnlyTheSelectedSurface_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    const QColor red(255, 0, 0);
    // Tinting leaves the red at full and adds blue at half strength, 128 of 255.
    const QColor tinted(255, 0, 128);
    QTest::newRow("none") << -1 << red << red;
    QTest::newRow("first") << 0 << tinted << red;
    QTest::newRow("second") << 1 << red << tinted;
    // With two surfaces, index 2 is the first that matches none. It must be ignored, not clamped
    // to the last.
    QTest::newRow("past the last") << 2 << red << red;
}

void TestGLMesh::drawTintsOnlyTheSelectedSurface()
{
    QFETCH(int, selected);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    GLMesh mesh;
    QVector<GLVertex> vertices;
    QVector<quint16> leftIndices, rightIndices;
    // Both rectangles go into one vertex list but have index lists of their own, which makes them
    // two surfaces of one mesh. They meet at x = 0, and the probes at -0.5 and 0.5 lie in their
    // middles.
    AppendRect(vertices, leftIndices, -1, -1, 0, 1);
    AppendRect(vertices, rightIndices, 0, -1, 1, 1);
    FillMesh(mesh, vertices, {leftIndices, rightIndices});
    mesh.selectedSurface = selected;

    gl_.Clear();
    gl_.Use(gl_.plain);
    mesh.Draw(&gl_.plain, &gl_.context);
    QCOMPARE(gl_.PixelAt(-0.5f, 0), left);
    QCOMPARE(gl_.PixelAt(0.5f, 0), right);
}

void TestGLMesh::verticesFollowTheirBone_data()
{
    QTest::addColumn<int>("bone");
    QTest::addColumn<bool>("moved");
    // 100 bones uploaded, bone 1 and bone 99 move right by 1.2.
    QTest::newRow("bone 0 stays") << 0 << false;
    QTest::newRow("bone 1 moves") << 1 << true;
    QTest::newRow("bone 99 moves") << 99 << true;
    // 100 is the first number without a matrix, as 0 to 99 were uploaded. Such vertices must be
    // drawn where they are, not with whatever lies past the array.
    QTest::newRow("bone without a matrix stays") << 100 << false;
    QTest::newRow("bone past the array stays") << 255 << false;
    QTest::newRow("negative bone stays") << -1 << false;
}

void TestGLMesh::verticesFollowTheirBone()
{
    QFETCH(int, bone);
    QFETCH(bool, moved);
    GLMesh mesh;
    QVector<GLVertex> vertices;
    QVector<quint16> indices;
    // Spans x from -0.9 to -0.5. Moved by 1.2 it covers 0.3 to 0.7, clear of its old place, so the
    // probes at -0.7 and 0.5 cannot both hit it.
    AppendRect(vertices, indices, -0.9f, -0.2f, -0.5f, 0.2f, bone);
    FillMesh(mesh, vertices, {indices});

    gl_.Clear();
    gl_.Use(gl_.skin);
    QMatrix4x4 shift;
    shift.translate(1.2f, 0, 0);
    // Bones 1 and 99 get the shift and the rest identities, so an index off by one would pick a
    // matrix that does not move.
    for (int i = 0; i < 100; ++i)
        gl_.skin.setUniformValue(QStringLiteral("gBones[%1]").arg(i).toLatin1().constData(),
                                 i == 1 || i == 99 ? shift : QMatrix4x4());
    // The shader goes by this count to tell which bone numbers have a matrix.
    gl_.skin.setUniformValue("gBoneCount", 100);
    mesh.Draw(&gl_.skin, &gl_.context);

    const QColor red(255, 0, 0);
    // Both places are checked: the quad must appear in one and be absent from the other, so
    // neither a lost quad nor one drawn twice passes.
    QCOMPARE(gl_.PixelAt(-0.7f, 0) == red, !moved);
    QCOMPARE(gl_.PixelAt(0.5f, 0) == red, moved);
}

// Edge is the colour halfway along a segment, corner the colour at a vertex. Lines colour both,
// points the corner alone.
void TestGLMesh::outlineIsLinesOrPoints_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<bool>("corner");
    // The quad's list 0,1,2 2,1,3 gives segments 0-1 (bottom edge), 2-2 and 1-3 (right edge).
    QTest::newRow("lines") << 1 << 0 << true << true;
    QTest::newRow("lines hidden") << 2 << 0 << true << true;
    QTest::newRow("points") << 3 << 0 << false << true;
    QTest::newRow("points hidden") << 4 << 0 << false << true;
    // Any mode but the two line modes ends up as points here, 0 included; hiding the outline is
    // not what it does.
    QTest::newRow("none is points too") << 0 << 0 << false << true;
    // The mode asks for lines, yet without a valid selection nothing is drawn at all.
    QTest::newRow("no selection") << 1 << -1 << false << false;
    QTest::newRow("selection past the last") << 1 << 1 << false << false;
}

void TestGLMesh::outlineIsLinesOrPoints()
{
    QFETCH(int, mode);
    QFETCH(int, selected);
    QFETCH(bool, edge);
    QFETCH(bool, corner);
    GLMesh mesh;
    QVector<GLVertex> vertices;
    QVector<quint16> indices;
    AppendRect(vertices, indices, -0.5f, -0.5f, 0.5f, 0.5f);
    // The surface's own texture is blue, so red at a probe shows that the outline does not take
    // its colour from it.
    FillMesh(mesh, vertices, {indices}, Qt::blue);
    mesh.selectedSurface = selected;

    gl_.Clear();
    gl_.highlight.bind();
    // An identity matrix makes the vertex positions screen coordinates from -1 to 1, the same that
    // PixelAt takes.
    gl_.highlight.setUniformValue("mvp_matrix", QMatrix4x4());
    mesh.DrawSelectedSurfaceOutline(&gl_.highlight, &gl_.context, mode);
    const QColor red(255, 0, 0);
    QCOMPARE(gl_.PixelAt(0.0f, -0.5f) == red, edge);  // middle of segment 0-1
    QCOMPARE(gl_.PixelAt(0.5f, 0.0f) == red, edge);   // middle of segment 1-3
    QCOMPARE(gl_.PixelAt(-0.5f, -0.5f) == red, corner);
    QCOMPARE(gl_.PixelAt(-0.5f, 0.0f) == red, false); // no segment 0-2
    // The width set for the outline stays in the GL state after the draw, so it can be read back.
    // It is checked only where lines were drawn.
    if (edge) {
        GLfloat width = 0;
        gl_.gl->glGetFloatv(GL_LINE_WIDTH, &width);
        QCOMPARE(width, 2.0f);
    }
}

// The six indices name four corners, two of them twice. All four must show, while the centre stays
// black because no triangle is filled.
void TestGLMesh::pointsStandAtEveryIndex()
{
    GLMesh mesh;
    QVector<GLVertex> vertices;
    QVector<quint16> indices;
    AppendRect(vertices, indices, -0.5f, -0.5f, 0.5f, 0.5f);
    FillMesh(mesh, vertices, {indices});
    mesh.selectedSurface = 0; // points are never tinted

    gl_.Clear();
    gl_.Use(gl_.plain);
    mesh.DrawPoints(&gl_.plain, &gl_.context);
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            QCOMPARE(gl_.PixelAt(x, y), QColor(255, 0, 0));
    QCOMPARE(gl_.PixelAt(0, 0), QColor(Qt::black));
}

void TestGLMesh::drawLeavesNoAttributeArrayEnabled()
{
    GLMesh mesh;
    QVector<GLVertex> vertices;
    QVector<quint16> indices;
    AppendRect(vertices, indices, -0.5f, -0.5f, 0.5f, 0.5f, 3);
    FillMesh(mesh, vertices, {indices});
    mesh.selectedSurface = 0;
    // Gives the outline a texture as well, so that its draw goes through the textured path too.
    mesh.SetDefaultTexture();

    // The programs may place their attributes at different locations, so all three are tried on
    // the same mesh and each draw has to tidy up after its own program.
    for (QOpenGLShaderProgram* program : {&gl_.plain, &gl_.skin, &gl_.highlight}) {
        program->bind();
        mesh.Draw(program, &gl_.context);
        mesh.DrawPoints(program, &gl_.context);
        mesh.DrawSelectedSurfaceOutline(program, &gl_.context, 1);
        GLint attributes = 0;
        // Looks at every location the context offers, not just those GLMesh uses, as an array left
        // enabled could make a later draw read from a deleted buffer.
        gl_.gl->glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
        for (GLint location = 0; location < attributes; ++location) {
            // Starts at 1, so a query that wrote nothing would fail the check.
            GLint enabled = 1;
            gl_.gl->glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            QCOMPARE(enabled, 0);
        }
    }
    QCOMPARE(gl_.gl->glGetError(), GLenum(GL_NO_ERROR));
}

void TestGLMesh::clearKeepsBoundsSelectionAndOutlineTexture()
{
    GLMesh mesh;
    mesh.SetDefaultTexture();
    QOpenGLTexture* outline = mesh.outlineTexture;
    QVERIFY(outline && outline->isCreated());
    // A second call keeps the existing texture. Creating a new one would lose the first or leave
    // its users with a dangling pointer.
    mesh.SetDefaultTexture();
    QCOMPARE(mesh.outlineTexture, outline);

    QVector<GLVertex> vertices;
    QVector<quint16> indices;
    AppendRect(vertices, indices, -0.5f, -0.5f, 0.5f, 0.5f);
    FillMesh(mesh, vertices, {indices, indices});
    mesh.bones.resize(3);
    mesh.boundsMin = QVector3D(-1, -2, -3);
    mesh.boundsMax = QVector3D(1, 2, 3);
    // Clear leaves the selection, so for a while it names a surface that no longer exists.
    mesh.selectedSurface = 1;

    mesh.Clear();
    QVERIFY(!mesh.vertexBuffer.isCreated());
    QVERIFY(mesh.surfaces.isEmpty() && mesh.textures.isEmpty() && mesh.bones.isEmpty());
    QCOMPARE(mesh.boundsMin, QVector3D(-1, -2, -3));
    QCOMPARE(mesh.boundsMax, QVector3D(1, 2, 3));
    QCOMPARE(mesh.selectedSurface, 1);
    QCOMPARE(mesh.outlineTexture, outline);

    gl_.Clear();
    gl_.Use(gl_.plain);
    // Drawing after Clear, with the selection still at 1 and no surfaces left, must do nothing.
    mesh.Draw(&gl_.plain, &gl_.context);
    QCOMPARE(gl_.PixelAt(0, 0), QColor(Qt::black));
}

void TestGLMesh::indexBufferHoldsTwoBytesPerIndex()
{
    GLMesh mesh;
    // UploadSurfaceIndices fills a surface that is already in the list, so the list needs its size
    // first.
    mesh.surfaces.resize(2);
    mesh.UploadSurfaceIndices(0, QVector<quint16>(18, 1));
    // An empty list still creates a buffer that can be bound, with a size of 0, so a surface
    // without triangles needs no special case.
    mesh.UploadSurfaceIndices(1, {});
    for (int i = 0; i < 2; ++i) {
        QVERIFY(mesh.surfaces[i].indexBuffer.bind());
        QCOMPARE(mesh.surfaces[i].indexBuffer.size(), i == 0 ? 36 : 0);
        mesh.surfaces[i].indexBuffer.release();
    }
    QCOMPARE(mesh.surfaces[0].indexCount, 18);
    QCOMPARE(mesh.surfaces[1].indexCount, 0);
}

QImage TestGLMesh::DrawTextured(QOpenGLTexture* texture, float extent, int level)
{
    if (level >= 0) {
        // Limits the texture to one level, so the GPU has no other to choose. This and the filters
        // stay set on the texture afterwards, so draws with the normal filters have to come first.
        texture->setMipLevelRange(level, level);
        // The minifying filter must be a mipmap one for levels other than the first to be read,
        // and nearest sampling shows texels unmixed.
        texture->setMinMagFilters(QOpenGLTexture::NearestMipMapNearest, QOpenGLTexture::Nearest);
    }
    GLMesh mesh;
    QVector<GLVertex> vertices;
    QVector<quint16> indices;
    AppendRect(vertices, indices, -1, -1, extent, extent);
    // Filled by hand rather than with FillMesh, since the mesh has to use the given texture.
    mesh.UploadVertices(vertices);
    mesh.surfaces.resize(1);
    mesh.UploadSurfaceIndices(0, indices);
    mesh.surfaces[0].textureIndex = 0;
    mesh.textures = {texture};
    gl_.Clear();
    gl_.Use(gl_.plain);
    mesh.Draw(&gl_.plain, &gl_.context);
    mesh.textures.clear();  // the caller's
    return gl_.fbo->toImage();
}

// A chain goes down to 1 x 1, so the longer side sets the number of levels: 64, 32, 16, 8, 4, 2, 1
// makes 7, for 64 x 16 as for 64 x 64.
void TestGLMesh::textureSamplesLikeTheDriversMipChain_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("levels");
    QTest::newRow("RGB32, wide") << int(QImage::Format_RGB32) << QSize(64, 16) << 7;
    QTest::newRow("ARGB32, tall") << int(QImage::Format_ARGB32) << QSize(16, 64) << 7;
    QTest::newRow("RGBA8888") << int(QImage::Format_RGBA8888) << QSize(32, 32) << 6;
    QTest::newRow("indexed, converted") << int(QImage::Format_Indexed8) << QSize(64, 64) << 7;
}

void TestGLMesh::textureSamplesLikeTheDriversMipChain()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    QFETCH(int, levels);
    // Every level differs from the next: a fine checker over two gradients.
    QImage pattern(size, QImage::Format_ARGB32);
    // Red grows with x, blue with y, and green alternates between 0 and 200. Averaging 2 x 2
    // texels turns the green into 100, so the first halving is easy to tell from the full size.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            pattern.setPixel(x, y, qRgb((x * 255) / size.width(), ((x ^ y) & 1) * 200, (y * 255) / size.height()));
    const QImage image = pattern.convertToFormat(QImage::Format(format));

    std::unique_ptr<QOpenGLTexture> ours(GLMesh::CreateTexture(image));
    // The reference: the same image, but with the levels below the first made by the driver.
    auto driver = std::make_unique<QOpenGLTexture>(image, QOpenGLTexture::GenerateMipMaps);
    // Given the filters and wrap mode that CreateTexture is expected to set, so that the mip
    // levels are all that can differ.
    driver->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    driver->setWrapMode(QOpenGLTexture::Repeat);
    QCOMPARE(ours->mipLevels(), levels);
    QCOMPARE(driver->mipLevels(), levels);
    // Plain linear filtering reads the first level alone, even when minifying. The on-screen
    // comparison therefore says nothing about the rest of the chain, which is why the levels are
    // also drawn one by one.
    QCOMPARE(ours->minificationFilter(), QOpenGLTexture::Linear);
    QCOMPARE(ours->magnificationFilter(), QOpenGLTexture::Linear);
    QCOMPARE(ours->wrapMode(QOpenGLTexture::DirectionS), QOpenGLTexture::Repeat);
    QCOMPARE(ours->wrapMode(QOpenGLTexture::DirectionT), QOpenGLTexture::Repeat);

    // On screen, magnified and minified, the same pixels.
    for (float extent : {1.0f, -0.5f})
        QCOMPARE(DrawTextured(ours.get(), extent), DrawTextured(driver.get(), extent));
    // Level by level, the same texels but for the rounding of the means, which the driver
    // takes in fixed point; its differences carry on to the levels made from them.
    for (int level = 0; level < levels; ++level) {
        // Narrows the driver's texture to this level; the next round moves it on, and nothing
        // draws with the full range afterwards.
        const QImage expected = DrawTextured(driver.get(), 1.0f, level);
        const QImage actual = DrawTextured(ours.get(), 1.0f, level);
        int worst = 0;
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                const QRgb a = actual.pixel(x, y);
                const QRgb e = expected.pixel(x, y);
                // The largest difference in any colour channel over the whole picture, so a single
                // wrong texel is not averaged away. Alpha is left out.
                worst = std::max({worst, qAbs(qRed(a) - qRed(e)), qAbs(qGreen(a) - qGreen(e)), qAbs(qBlue(a) - qBlue(e))});
            }
        }
        // Level 0 must match exactly, level 1 may differ by 1 and the levels after that by 2, out
        // of 255.
        QVERIFY2(worst <= qMin(level, 2), qPrintable(QStringLiteral("level %1 differs by %2").arg(level).arg(worst)));
    }
}

// As with the built-in meshes, the surface format comes before the application, which QTEST_MAIN
// would not allow.
int main(int argc, char** argv)
{
    vt::test::UseProgramSurfaceFormat();
    QGuiApplication application(argc, argv);
    TestGLMesh test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_glmesh.moc"
