// CTXMesh: the geometry factories and spherical normals.
#include "orvik/resources/CTXMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Takes the direction from the centre to each vertex and scales it to length 1. With the centre at
// the origin, a vertex at (0, 3, 4) has length 5 and gets the normal (0, 0.6, 0.8). Call it after
// the positions are final, as later changes do not update the normals.
CTXMesh& CTXMesh::sphericalNormals(double cx, double cy, double cz) {
    if (!has(NORMAL)) {
        return *this;
    }
    const auto size = static_cast<std::size_t>(_vertexSize);
    const auto normal = static_cast<std::size_t>(_layout[NORMAL].offset);
    V3 n;
    for (std::size_t start = 0; start + size <= _vertexData.size(); start += size) {
        // Position is the first attribute, so it lies at the very start of the vertex.
        n.setFromVector(_vertexData, start).sub(cx, cy, cz);
        const double length = n.len();
        // Dividing by a length of 0 would store NaN in the vertex.
        if (length > 0) {
            n.div(length);
        } else {
            n.setXYZ(0, 0, 0);
        }
        n.setToVector(_vertexData, start + normal);
    }
    return *this;
}

std::unique_ptr<CTXMesh> CTXMesh::quad(bool normals, bool rgba, bool uv, bool flipped) {
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    mesh->pushNamedData(-1, -1, 0, 0, 0, -1, 1, 1, 1, 1, 0, 1)
        .pushNamedData(1, -1, 0, 0, 0, -1, 1, 1, 1, 1, 1, 1)
        .pushNamedData(1, 1, 0, 0, 0, -1, 1, 1, 1, 1, 1, 0)
        .pushNamedData(-1, 1, 0, 0, 0, -1, 1, 1, 1, 1, 0, 0);
    // Flipping reverses only the winding; the normals stay (0, 0, -1). Triangle 0, 1, 2 runs
    // counterclockwise seen from +z, and 0, 2, 1 clockwise.
    if (flipped) {
        mesh->pushTriangle(0, 1, 2).pushTriangle(0, 2, 3);
    } else {
        mesh->pushTriangle(0, 2, 1).pushTriangle(0, 3, 2);
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::circle(int32_t points, bool normals, bool rgba, bool uv, bool flipped) {
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    for (int32_t i = 0; i < points; ++i) {
        // Sine gives x and cosine gives y, which puts the start at the top. With 4 points the
        // vertices are (0, 1), (1, 0), (0, -1) and (-1, 0).
        const double t = 2 * std::numbers::pi / points * i;
        const double s = std::sin(t);
        const double c = std::cos(t);
        mesh->pushNamedData(s, c, 0, 0, 0, 1, 1, 1, 1, 1, s * 0.5 + 0.5, c * 0.5 + 0.5);
    }
    // A fan around vertex 0, with points - 2 triangles: 4 points give 0, 2, 1 and 0, 3, 2. Fewer
    // than 3 points give none.
    for (int32_t i = 2; i < points; ++i) {
        if (flipped) {
            mesh->pushTriangle(0, i - 1, i);
        } else {
            mesh->pushTriangle(0, i, i - 1);
        }
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::ring(int32_t points, double innerRad, bool normals, bool rgba, bool uv,
                                       bool flipped) {
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    for (int32_t i = 0; i < points; ++i) {
        const double t = 2 * std::numbers::pi / points * i;
        const double s = std::sin(t);
        const double c = std::cos(t);
        // Pair i is vertex 2i on the inner edge and 2i + 1 on the outer. The inner texture
        // coordinates shrink with the radius, so the texture lies flat across the ring: at
        // innerRad 0.5 the top pair has v = 0.75 and v = 1.
        mesh->pushNamedData(s * innerRad, c * innerRad, 0, 0, 0, 1, 1, 1, 1, 1, s * 0.5 * innerRad + 0.5,
                            c * 0.5 * innerRad + 0.5);
        mesh->pushNamedData(s, c, 0, 0, 0, 1, 1, 1, 1, 1, s * 0.5 + 0.5, c * 0.5 + 0.5);
    }
    const int32_t n = 2 * points;
    // Each step joins two neighbouring pairs with two triangles, and the remainder by n closes the
    // ring. With 4 points, n is 8 and the last k is 9, giving 1, 0, 7 and 0, 6, 7.
    for (int32_t k = 3; k <= n + 1; k += 2) {
        if (flipped) {
            mesh->pushTriangle(k - 2, (k - 1) % n, k % n).pushTriangle(k - 2, k - 3, (k - 1) % n);
        } else {
            mesh->pushTriangle(k % n, (k - 1) % n, k - 2).pushTriangle((k - 1) % n, k - 3, k - 2);
        }
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::sphere(int32_t divh, int32_t divv, bool normals, bool rgba, bool uv) {
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    for (int32_t i = 0; i <= divh; ++i) {
        for (int32_t j = 0; j < divv; ++j) {
            // u climbs from the bottom pole to the top, and v goes once around. The first and last
            // columns share positions but have v = 0 and v = 1, so the texture does not run
            // backwards over the seam. divh must be at least 1 and divv at least 2 for these
            // quotients to be defined.
            const double u = static_cast<double>(i) / divh;
            const double v = static_cast<double>(j) / (divv - 1);
            const double a = v * 2 * std::numbers::pi;
            const double b = u * std::numbers::pi;
            const double sx = std::sin(a) * std::sin(b);
            const double sy = -std::cos(b);
            const double sz = std::cos(a) * std::sin(b);
            mesh->pushNamedData(2 * sx, 2 * sy, 2 * sz, sx, sy, sz, 1, 1, 1, 1, u, v);
            // Joins this row to the one before, whose vertices are already pushed. The last column
            // is left out because here + 1 would fall into the next row. With divv = 9, i = 1 and
            // j = 0 give 9, 10, 0 and 10, 1, 0.
            if (i >= 1 && j <= divv - 2) {
                const int32_t here = i * divv + j;
                const int32_t below = (i - 1) * divv + j;
                mesh->pushTriangle(here, here + 1, below).pushTriangle(here + 1, below + 1, below);
            }
        }
    }
    return mesh;
}

std::unique_ptr<CTXMesh> CTXMesh::cube(bool normals, bool rgba, bool uv) {
    // Corners are not shared between faces, since normals and texture coordinates differ, so the
    // cube has 24 vertices. The triangles hold indices into the whole mesh: the face at position f
    // uses 4f to 4f + 3. Reordering the faces means renumbering these and TRANSPARENT_VERTICES.
    struct Face {
        std::array<double, 3> normal;
        std::array<std::array<double, 5>, 4> corners; // x, y, z, u, v
        std::array<int32_t, 6> triangles;
    };
    static constexpr std::array<Face, 6> FACES = {{
        {{0, -1, 0},
         {{{-1, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {1, -1, 1, 1, 1}, {-1, -1, 1, 0, 1}}},
         {0, 2, 1, 0, 3, 2}},
        {{0, 1, 0},
         {{{-1, 1, -1, 0, 0}, {1, 1, -1, 0, 1}, {1, 1, 1, 1, 1}, {-1, 1, 1, 1, 0}}},
         {5, 6, 4, 6, 7, 4}},
        {{0, 0, -1},
         {{{-1, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {1, 1, -1, 1, 1}, {-1, 1, -1, 0, 1}}},
         {9, 10, 8, 10, 11, 8}},
        {{0, 0, 1},
         {{{-1, -1, 1, 0, 0}, {1, -1, 1, 1, 0}, {1, 1, 1, 1, 1}, {-1, 1, 1, 0, 1}}},
         {12, 14, 13, 12, 15, 14}},
        {{-1, 0, 0},
         {{{-1, -1, -1, 0, 0}, {-1, -1, 1, 1, 0}, {-1, 1, 1, 1, 1}, {-1, 1, -1, 0, 1}}},
         {16, 18, 17, 16, 19, 18}},
        {{1, 0, 0},
         {{{1, -1, -1, 0, 0}, {1, -1, 1, 1, 0}, {1, 1, 1, 1, 1}, {1, 1, -1, 0, 1}}},
         {20, 21, 22, 20, 22, 23}},
    }};
    // The x = −1 edge of the face y = 1 is transparent.
    static constexpr std::array<int32_t, 2> TRANSPARENT_VERTICES = {4, 7};
    auto mesh = std::make_unique<CTXMesh>(normals, rgba, uv);
    int32_t vertex = 0;
    for (const Face& face : FACES) {
        for (const auto& [x, y, z, u, v] : face.corners) {
            // The increment must happen once per corner, drawn or not as transparent, because it
            // numbers the vertices in push order.
            const bool transparent = std::find(TRANSPARENT_VERTICES.begin(), TRANSPARENT_VERTICES.end(),
                                               vertex++) != TRANSPARENT_VERTICES.end();
            mesh->pushNamedData(x, y, z, face.normal[0], face.normal[1], face.normal[2], 1, 1, 1,
                                transparent ? 0 : 1, u, v);
        }
    }
    for (const Face& face : FACES) {
        const auto& t = face.triangles;
        mesh->pushTriangle(t[0], t[1], t[2]).pushTriangle(t[3], t[4], t[5]);
    }
    return mesh;
}
