// The filters the model file dialog offers, in order; the first is the initial one.
#pragma once

#include <string_view>

struct FileFilter {
    std::string_view name;
    std::string_view patterns;  // globs separated by single spaces
};

// "All files (*.*)" means every file, as it does where that name comes from; the glob "*.*" of
// the Linux dialogs would hide files without a dot, so the pattern is "*". The dialogs match
// globs case-sensitively, and files from other systems are often named in capitals.
// "All meshes" is every extension the readers take: .3ds and .asc, and those read through
// assimp (its 5.2 list), in lower and upper case.
inline constexpr FileFilter model_file_filters[] = {
    {"3ds objects (*.3ds)", "*.3ds *.3DS"},
    {"asc objects (*.asc)", "*.asc *.ASC"},
    {"All files (*.*)", "*"},
    {"All meshes",
     "*.3ds *.3DS *.asc *.ASC *.3d *.3D *.3mf *.3MF *.ac *.AC *.ac3d *.AC3D *.acc "
     "*.ACC *.amf *.AMF *.ase *.ASE *.ask *.ASK *.assbin *.ASSBIN *.b3d *.B3D *.blend "
     "*.BLEND *.bsp *.BSP *.bvh *.BVH *.cob *.COB *.csm *.CSM *.dae *.DAE *.dxf *.DXF "
     "*.enff *.ENFF *.fbx *.FBX *.glb *.GLB *.gltf *.GLTF *.hmp *.HMP *.ifc *.IFC "
     "*.ifczip *.IFCZIP *.iqm *.IQM *.irr *.IRR *.irrmesh *.IRRMESH *.lwo *.LWO *.lws "
     "*.LWS *.lxo *.LXO *.md2 *.MD2 *.md3 *.MD3 *.md5anim *.MD5ANIM *.md5camera "
     "*.MD5CAMERA *.md5mesh *.MD5MESH *.mdc *.MDC *.mdl *.MDL *.mesh *.MESH "
     "*.mot *.MOT *.ms3d *.MS3D *.ndo *.NDO *.nff *.NFF *.obj "
     "*.OBJ *.off *.OFF *.ogex *.OGEX *.pk3 *.PK3 *.ply *.PLY *.pmx *.PMX *.prj *.PRJ "
     "*.q3o *.Q3O *.q3s *.Q3S *.raw *.RAW *.scn *.SCN *.sib *.SIB *.smd *.SMD *.step "
     "*.STEP *.stl *.STL *.stp *.STP *.ter *.TER *.uc *.UC *.vta *.VTA *.x *.X *.x3d "
     "*.X3D *.x3db *.X3DB *.xgl *.XGL *.xml *.XML *.zae *.ZAE *.zgl *.ZGL"},
};
