// Meshes of the formats assimp reads, merged into the one mesh of the store like 3DS objects.
#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/importerdesc.h>
#include <assimp/scene.h>

#include <string>
#include <utility>
#include <vector>

#include "model/assimp/assimp_formats.h"
#include "model/file_extension.h"
#include "scene/scene_store.h"

namespace {

// The model file from the bytes kept in memory, so that F2 reads the same mesh even when the
// file has changed since; the files it names come from the disk.
class KeptFileSystem final : public Assimp::IOSystem {
public:
    KeptFileSystem(std::span<const std::uint8_t> data, std::string path) : data_(data), path_(std::move(path)) {}

    bool Exists(const char* file) const override { return path_ == file || disk_.Exists(file); }
    char getOsSeparator() const override { return disk_.getOsSeparator(); }
    Assimp::IOStream* Open(const char* file, const char* mode) override {
        if (path_ == file) return new Assimp::MemoryIOStream(data_.data(), data_.size());
        return disk_.Open(file, mode);
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }

private:
    std::span<const std::uint8_t> data_;
    std::string path_;
    Assimp::DefaultIOSystem disk_;
};

std::string mesh_name(const aiMesh& mesh, unsigned index) {
    return mesh.mName.length > 0 ? "mesh \"" + std::string(mesh.mName.C_Str()) + "\""
                                 : "mesh " + std::to_string(index);
}

// The walk through the node tree: each node, then its children in order.
class MeshMerge {
public:
    MeshMerge(const aiScene& scene, SceneStore& store, ReadReport& report)
        : scene_(scene), store_(store), report_(report) {
        store_.vertex_count = 0;
        store_.face_count = 0;
    }

    // Depth first with a stack of its own, so that a hostile file's deep tree cannot exhaust
    // the thread's stack: the children go on in reverse, so the first is taken next.
    void tree(const aiNode& root) {
        std::vector<std::pair<const aiNode*, aiMatrix4x4>> pending{{&root, aiMatrix4x4()}};
        while (!pending.empty()) {
            const auto [node, parent] = pending.back();
            pending.pop_back();
            const aiMatrix4x4 transform = parent * node->mTransformation;
            for (unsigned i = 0; i < node->mNumMeshes; ++i) instance(node->mMeshes[i], transform);
            for (unsigned i = node->mNumChildren; i-- > 0;) pending.emplace_back(node->mChildren[i], transform);
        }
    }

    void finish() {
        report_.objects_skipped =
            instances_ - report_.objects_read + skipped_ + static_cast<std::uint32_t>(report_.passed_over.size());
        if (!total_passed_) return;
        report_.cuts.push_back(limit_cut(total_passed_, report_.objects_read, instances_, "mesh", "meshes") + "; the mesh holds " +
                               std::to_string(store_.vertex_count) + " vertices and " +
                               std::to_string(store_.face_count) + " faces, the file " +
                               std::to_string(file_vertices_) + " and " + std::to_string(file_faces_));
    }

private:
    void instance(unsigned index, const aiMatrix4x4& transform) {
        const aiMesh& mesh = *scene_.mMeshes[index];
        // Only the vertices that a polygon uses, in their order; a vertex of a mesh's points or
        // lines alone is left out with them.
        std::vector<std::uint32_t> remap(mesh.mNumVertices, unused);
        std::uint32_t triangles = 0;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices < 3) continue;
            triangles += face.mNumIndices - 2;
            for (unsigned corner = 0; corner < face.mNumIndices; ++corner) {
                const unsigned vertex = face.mIndices[corner];
                if (vertex >= mesh.mNumVertices) {
                    report_.cuts.push_back(mesh_name(mesh, index) + ": face " + std::to_string(f) + " names vertex " +
                                           std::to_string(vertex) + " of " + std::to_string(mesh.mNumVertices) +
                                           "; mesh skipped");
                    ++skipped_;
                    return;
                }
                remap[vertex] = 0;
            }
        }
        std::uint32_t used = 0;
        for (std::uint32_t& slot : remap) {
            if (slot != unused) slot = used++;
        }
        if (triangles == 0) {
            report_.passed_over.push_back(mesh_name(mesh, index) + ": no triangles");
            return;
        }
        ++instances_;
        file_vertices_ += used;
        file_faces_ += triangles;
        // Past the limit the rest of the instances are only counted, for the report.
        if (total_passed_) return;
        if (store_.vertex_count + used > max_mesh_count) {
            total_passed_ = "vertices";
            return;
        }
        if (store_.face_count + triangles > max_mesh_count) {
            total_passed_ = "faces";
            return;
        }
        const auto offset = store_.vertex_count;
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            if (remap[v] == unused) continue;
            const aiVector3D p = transform * mesh.mVertices[v];
            store_.model_vertices[store_.vertex_count++] = {p.x, p.y, p.z};
        }
        // A polygon of n corners is cut into the n - 2 triangles of a fan from its first corner.
        const auto corner = [&](const aiFace& face, unsigned i) {
            return static_cast<std::uint16_t>(offset + remap[face.mIndices[i]]);
        };
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            for (unsigned i = 2; i < face.mNumIndices; ++i) {
                store_.faces[store_.face_count++] = {corner(face, 0), corner(face, i - 1), corner(face, i)};
            }
        }
        ++report_.objects_read;
    }

    static constexpr std::uint32_t unused = 0xFFFFFFFF;

    const aiScene& scene_;
    SceneStore& store_;
    ReadReport& report_;
    std::uint32_t instances_ = 0;
    std::uint32_t skipped_ = 0;  // with a face naming a vertex outside the mesh
    std::uint64_t file_vertices_ = 0;
    std::uint64_t file_faces_ = 0;
    const char* total_passed_ = nullptr;
};

}  // namespace

bool assimp_reads_extension(std::string_view extension) {
    if (extension.empty() || extension == "3ds") return false;
    return Assimp::Importer().IsExtensionSupported("." + std::string(extension));
}

ReadReport read_through_assimp(std::span<const std::uint8_t> data, const std::string& path, SceneStore& store) {
    ReadReport report;
    Assimp::Importer importer;
    const int format = importer.GetImporterIndex(("." + lower_case_extension(path)).c_str());
    report.reader = format >= 0 ? std::string("assimp: ") + importer.GetImporterInfo(format)->mName : "assimp";
    importer.SetIOHandler(new KeptFileSystem(data, path));
    store.vertex_count = 0;
    store.face_count = 0;
    // No step of assimp's own runs on the scene: on some broken files (a face naming a vertex the
    // mesh does not have) they end the process. The merge checks the indices, leaves points and
    // lines out and cuts the polygons into triangles itself.
    const aiScene* scene = importer.ReadFile(path, 0);
    if (!scene) {
        report.refusal = importer.GetErrorString();
        return report;
    }
    MeshMerge merge(*scene, store, report);
    if (scene->mRootNode) merge.tree(*scene->mRootNode);
    merge.finish();
    return report;
}
