#pragma once

// The renderer's quality settings (kept in the "graphics" section of the settings file) and what it
// measured of its last frame.

namespace engine::render {

struct RenderSettings {
    bool shadows = true;
    int shadowMapSize = 2048;      // texels along each side of the sun's shadow map
    double resolutionScale = 1.0;  // the 3D picture is drawn at this share of the window's pixels
    double shadowDistance = 90.0;  // metres from the camera within which shadows are drawn
    int multisamples = 0;          // samples per pixel for anti-aliasing; 0 or 1: none
    // Light worked out at the vertices and blended across each triangle instead of for every pixel:
    // a software renderer's choice, where the picture's cost lies in its pixels.
    bool vertexLighting = false;
};

struct RenderStats {
    int drawCalls = 0;
    int drawnItems = 0;     // instances drawn in the camera's picture
    int shadowCasters = 0;  // instances drawn into the shadow map this frame
    // Triangles sent to the driver in the camera's picture and in the shadow map: a software
    // renderer sets up every one on a single thread, whether it shows or is culled.
    long long triangles = 0;
    long long shadowTriangles = 0;
    bool staticShadowRedrawn = false;
    long long instanceBytesUploaded = 0;  // per-instance data sent to the driver this frame
    int sceneryInstances = 0;             // opaque objects that stood still, drawn from a kept buffer
    bool sceneryLaidOut = false;          // that buffer was filled again this frame
    double cpuMilliseconds = 0;           // the renderer's CPU time for the frame, GL calls included
    // The part of it spent in the renderer's own work (culling, grouping, sorting, motion tracking),
    // without the time inside GL calls: on a software renderer those do the GPU's work on the CPU.
    double ownMilliseconds = 0;
    int samples = 1;  // samples per pixel the picture was drawn with (more than 1: anti-aliased)
};

}  // namespace engine::render
