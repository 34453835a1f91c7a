// The mesh of the store written by assimp's exporters, into memory: the caller writes the
// files, so that they are replaced whole and as a set like every other export.
#include <assimp/Exporter.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "model/assimp/assimp_formats.h"
#include "model/file_extension.h"
#include "scene/scene_store.h"

namespace {

// A file the exporter writes, kept in memory.
class CapturedFile final : public Assimp::IOStream {
public:
    explicit CapturedFile(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    size_t Read(void* /*buffer*/, size_t /*size*/, size_t /*count*/) override { return 0; }
    size_t Write(const void* buffer, size_t size, size_t count) override {
        const std::size_t length = size * count;
        if (bytes_.size() < position_ + length) bytes_.resize(position_ + length);
        if (length > 0) std::memcpy(bytes_.data() + position_, buffer, length);
        position_ += length;
        return count;
    }
    aiReturn Seek(size_t offset, aiOrigin origin) override {
        const std::size_t base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? position_ : bytes_.size();
        position_ = base + offset;
        return aiReturn_SUCCESS;
    }
    size_t Tell() const override { return position_; }
    size_t FileSize() const override { return bytes_.size(); }
    void Flush() override {}

private:
    std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
};

class CapturingFileSystem final : public Assimp::IOSystem {
public:
    bool Exists(const char* file) const override { return files_.contains(file); }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char* mode) override {
        if (!std::strchr(mode, 'w')) return nullptr;
        return new CapturedFile(files_[file]);
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }

    std::map<std::string, std::vector<std::uint8_t>> files_;
};

// One mesh of the store's triangles under the root node, with the one material exporters expect.
std::unique_ptr<aiScene> scene_of(const SceneStore& store) {
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode("mesh");
    scene->mRootNode->mNumMeshes = 1;
    scene->mRootNode->mMeshes = new unsigned[1]{0};
    scene->mNumMaterials = 1;
    scene->mMaterials = new aiMaterial*[1]{new aiMaterial};
    auto* mesh = new aiMesh;
    scene->mNumMeshes = 1;
    scene->mMeshes = new aiMesh*[1]{mesh};
    mesh->mName = "mesh";
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = store.vertex_count;
    mesh->mVertices = new aiVector3D[store.vertex_count];
    for (unsigned i = 0; i < store.vertex_count; ++i) {
        const Vector3& v = store.model_vertices[i];
        mesh->mVertices[i] = {v.x, v.y, v.z};
    }
    mesh->mNumFaces = store.face_count;
    mesh->mFaces = new aiFace[store.face_count];
    for (unsigned i = 0; i < store.face_count; ++i) {
        const Face& f = store.faces[i];
        mesh->mFaces[i].mNumIndices = 3;
        mesh->mFaces[i].mIndices = new unsigned[3]{f.a, f.b, f.c};
    }
    return scene;
}

struct Format {
    std::string_view extension;
    const char* exporter;
};

// Text OBJ without a material library, text PLY, binary STL, glTF 2.0 as text with its buffer
// beside it or as one binary file.
constexpr Format formats[] = {
    {"obj", "objnomtl"}, {"ply", "ply"}, {"stl", "stlb"}, {"gltf", "gltf2"}, {"glb", "glb2"},
};

const Format* format_of(std::string_view extension) {
    const auto found = std::find_if(std::begin(formats), std::end(formats),
                                    [&](const Format& f) { return f.extension == extension; });
    return found == std::end(formats) ? nullptr : found;
}

}  // namespace

bool assimp_writes_extension(std::string_view extension) { return format_of(extension) != nullptr; }

AssimpExport write_through_assimp(const SceneStore& store, const std::string& out_path) {
    const Format* format = format_of(lower_case_extension(out_path));
    if (!format) return {{}, "assimp writes no format of this extension"};
    const auto scene = scene_of(store);
    Assimp::Exporter exporter;
    auto* files = new CapturingFileSystem;
    exporter.SetIOHandler(files);
    if (exporter.Export(scene.get(), format->exporter, out_path) != aiReturn_SUCCESS) {
        return {{}, exporter.GetErrorString()};
    }
    AssimpExport result;
    // OUT first, then the files it refers to.
    for (auto& [path, bytes] : files->files_) {
        result.files.push_back({path, std::move(bytes)});
    }
    std::stable_partition(result.files.begin(), result.files.end(),
                          [&](const WrittenFile& f) { return f.path == out_path; });
    return result;
}
