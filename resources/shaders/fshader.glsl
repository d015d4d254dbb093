#ifdef GL_ES
precision mediump int;
precision mediump float;
#endif

uniform sampler2D texture;
uniform float brightness;
uniform float tiling;
uniform vec4 color_highlight;

varying vec2 v_texcoord;

void main()
{
    vec4 c = texture2D(texture, v_texcoord * tiling);
    c.rgb += color_highlight.rgb;
    c.rgb *= brightness;
    // Fully transparent texels are written as transparent black (depth is still written).
    if (c.a < 0.01)
        c = vec4(0.0, 0.0, 0.0, 0.0);
    gl_FragColor = c;
}
