// Any text as mesh JSON (the first byte picks the attributes). A ResourceError, or a mesh whose
// triangles name only its own vertices, which uploads to the GPU and leaves nothing there once
// disposed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EngineFuzzHost.h"
#include "FuzzCheck.h"
#include "orvik/resources/CTXMesh.h"
#include "orvik/resources/ResourceError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    platform::RecordingGpu& gpu = fuzzEngineGpu();
    const std::size_t before = gpu.resourceCount();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        auto mesh = CTXMesh::fromJsonText(text, data[0] & 1, data[0] & 2, data[0] & 4);
        const std::size_t vertices = mesh->vertexData().size() / static_cast<std::size_t>(mesh->vertexSize());
        fuzzCheck(mesh->indexArray().size() == static_cast<std::size_t>(mesh->triCount()) * 3,
                  "the index count is not three a triangle");
        for (const uint32_t index : mesh->indexArray()) {
            fuzzCheck(index < vertices, "an index beyond the vertex count");
        }
        if (mesh->triCount() > 0) {
            mesh->bind();
        }
        mesh->dispose();
        fuzzCheck(gpu.resourceCount() == before, "a disposed mesh left GPU objects behind");
    } catch (const ResourceError&) {
        fuzzCheck(gpu.resourceCount() == before, "a refused mesh left GPU objects behind");
    }
    return 0;
}
