#version 130
#ifdef GL_ES
precision mediump int;
precision mediump float;
#endif

uniform mat4 mvp_matrix;
uniform mat4 gBones[128];
// How many entries of gBones hold this frame's pose.
uniform int gBoneCount;

in vec4 a_position;
in vec2 a_texcoord;
in vec3 a_normal;
in int a_boneID;

out vec2 v_texcoord;

void main()
{
    // A bone index without an uploaded matrix leaves the vertex where the document
    // puts it, rather than reading past the array or a stale matrix.
    mat4 bone = mat4(1.0);
    if (a_boneID >= 0 && a_boneID < gBoneCount && a_boneID < 128)
        bone = gBones[a_boneID];
    gl_Position = mvp_matrix * (bone * a_position);
    gl_PointSize = 5.0;
    v_texcoord = a_texcoord;
}
