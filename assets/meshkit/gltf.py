"""Models as glTF 2.0 binary files: materials, a node tree with named nodes, embedded PNG textures.

The model scripts work in the game's own frame, the one the scene files use (+X right, +Y up, +Z
forward); glTF's frame has +X on the left. The writer mirrors X on the way out (positions, normals,
node placements, rotations and the triangles' winding), so a wheel placed at the scene's x = -1.1
comes back there through the loader and a script's numbers read like the scene's.

`write_glb` lays the model out in one buffer (positions, normals, texture coordinates, indices, then
the images), with fixed float formatting and key order, so the bytes depend on the script alone.
`read_glb` parses a file back and checks what the game relies on; the tests use it.
"""

import json
import math
import struct

GLB_MAGIC = 0x46546C67
CHUNK_JSON = 0x4E4F534A
CHUNK_BIN = 0x004E4942


class Material:
    def __init__(self, name, color, metallic=0.0, roughness=0.8, emissive=None, texture=None, alpha=None,
                 double_sided=False):
        """color: linear RGB (or RGBA) base colour factor; texture: a PNG's bytes multiplied by it."""
        self.name = name
        self.color = tuple(color) if len(color) == 4 else tuple(color) + (1.0,)
        self.metallic, self.roughness = metallic, roughness
        self.emissive, self.texture, self.alpha, self.double_sided = emissive, texture, alpha, double_sided


class Node:
    def __init__(self, name, mesh=None, at=(0, 0, 0), rot=None, children=()):
        """rot: Euler degrees (X, then Y, then Z), kept as a quaternion in the file."""
        self.name, self.mesh, self.at, self.rot = name, mesh, tuple(at), rot
        self.children = list(children)

    def child(self, node):
        self.children.append(node)
        return node

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


def _quat(rot):
    rx, ry, rz = (math.radians(a) / 2 for a in rot)
    qx = (math.sin(rx), 0, 0, math.cos(rx))
    qy = (0, math.sin(ry), 0, math.cos(ry))
    qz = (0, 0, math.sin(rz), math.cos(rz))

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)

    return mul(qz, mul(qy, qx))


def _f(x):
    # Six decimals are finer than a tenth of a millimetre and keep the JSON stable across platforms.
    v = round(float(x), 6)
    return 0.0 if v == 0 else v


def _welded(surface, textured):
    """The surface with vertices that agree in position, normal and texture coordinate shared."""
    from .geometry import Surface

    out, seen = Surface(), {}
    for i in surface.indices:
        key = (tuple(round(c, 5) for c in surface.positions[i]), tuple(round(c, 3) for c in surface.normals[i]),
               tuple(round(c, 4) for c in surface.uvs[i]) if textured else None)
        j = seen.get(key)
        if j is None:
            out.positions.append(surface.positions[i])
            out.normals.append(surface.normals[i])
            out.uvs.append(surface.uvs[i])
            j = seen[key] = len(out.positions) - 1
        out.indices.append(j)
    return out


def _mirrored(surface):
    from .geometry import Surface

    out = Surface()
    out.positions = [(-p[0], p[1], p[2]) for p in surface.positions]
    out.normals = [(-n[0], n[1], n[2]) for n in surface.normals]
    out.uvs = list(surface.uvs)
    idx = surface.indices
    for i in range(0, len(idx), 3):
        out.indices.extend((idx[i], idx[i + 2], idx[i + 1]))
    return out


def write_glb(root, materials, generator="truckgame assets"):
    """root: the model's root Node; materials: every Material the meshes name, by name."""
    by_name = {m.name: m for m in materials}
    binary = bytearray()
    views, accessors, meshes, nodes = [], [], [], []
    mesh_index = {}

    def view(data, target=None):
        while len(binary) % 4:
            binary.append(0)
        entry = {"buffer": 0, "byteOffset": len(binary), "byteLength": len(data)}
        if target:
            entry["target"] = target
        binary.extend(data)
        views.append(entry)
        return len(views) - 1

    def accessor(values, kind, comps, minmax=False):
        flat = [c for v in values for c in v]
        data = struct.pack("<%df" % len(flat), *flat)
        entry = {"bufferView": view(data, 34962), "componentType": 5126, "count": len(values), "type": kind}
        if minmax:
            f32 = [struct.unpack("<f", struct.pack("<f", c))[0] for c in flat]
            entry["min"] = [_f(min(f32[i::comps])) for i in range(comps)]
            entry["max"] = [_f(max(f32[i::comps])) for i in range(comps)]
        accessors.append(entry)
        return len(accessors) - 1

    used_materials = []

    def material_index(name):
        if name not in by_name:
            raise ValueError("model %s: no material named %s" % (root.name, name))
        if name not in used_materials:
            used_materials.append(name)
        return used_materials.index(name)

    for node in root.walk():
        for mat_name in (node.mesh.surfaces if node.mesh is not None else ()):
            if mat_name not in by_name:
                raise ValueError("model %s: no material named %s" % (root.name, mat_name))
        if node.mesh is not None and id(node.mesh) not in mesh_index:
            prims = []
            for mat_name in sorted(node.mesh.surfaces):
                s = _welded(_mirrored(node.mesh.surfaces[mat_name]), by_name[mat_name].texture is not None)
                if not s.indices:
                    continue
                pos = accessor(s.positions, "VEC3", 3, minmax=True)
                nrm = accessor(s.normals, "VEC3", 3)
                attributes = {"POSITION": pos, "NORMAL": nrm}
                # Texture coordinates only where a texture reads them: a third of the vertex data.
                if by_name[mat_name].texture is not None:
                    attributes["TEXCOORD_0"] = accessor(s.uvs, "VEC2", 2)
                if len(s.positions) > 65535:
                    raise ValueError("model %s: %s has more than 65535 vertices" % (root.name, mat_name))
                idx = view(struct.pack("<%dH" % len(s.indices), *s.indices), 34963)
                accessors.append({"bufferView": idx, "componentType": 5123, "count": len(s.indices),
                                  "type": "SCALAR"})
                prims.append({"attributes": attributes,
                              "indices": len(accessors) - 1, "material": material_index(mat_name)})
            meshes.append({"name": node.name, "primitives": prims})
            mesh_index[id(node.mesh)] = len(meshes) - 1

    order = list(root.walk())
    number = {id(n): i for i, n in enumerate(order)}
    names = set()
    for n in order:
        if n.name in names:
            raise ValueError("model %s: two nodes named %s" % (root.name, n.name))
        names.add(n.name)
        entry = {"name": n.name}
        if n.children:
            entry["children"] = [number[id(c)] for c in n.children]
        if n.mesh is not None:
            entry["mesh"] = mesh_index[id(n.mesh)]
        if any(abs(c) > 1e-9 for c in n.at):
            entry["translation"] = [_f(-n.at[0]), _f(n.at[1]), _f(n.at[2])]
        if n.rot is not None and any(abs(c) > 1e-9 for c in n.rot):
            q = _quat(n.rot)
            entry["rotation"] = [_f(q[0]), _f(-q[1]), _f(-q[2]), _f(q[3])]
        nodes.append(entry)

    images, textures, gl_materials = [], [], []
    for name in used_materials:
        m = by_name[name]
        pbr = {"baseColorFactor": [_f(c) for c in m.color], "metallicFactor": _f(m.metallic),
               "roughnessFactor": _f(m.roughness)}
        if m.texture is not None:
            images.append({"bufferView": view(m.texture), "mimeType": "image/png"})
            textures.append({"sampler": 0, "source": len(images) - 1})
            pbr["baseColorTexture"] = {"index": len(textures) - 1}
        entry = {"name": name, "pbrMetallicRoughness": pbr}
        if m.emissive:
            entry["emissiveFactor"] = [_f(c) for c in m.emissive]
        if m.alpha is not None:
            entry["alphaMode"] = "BLEND"
        if m.double_sided:
            entry["doubleSided"] = True
        gl_materials.append(entry)

    while len(binary) % 4:
        binary.append(0)
    doc = {"asset": {"version": "2.0", "generator": generator}, "scene": 0,
           "scenes": [{"name": root.name, "nodes": [0]}], "nodes": nodes, "meshes": meshes,
           "materials": gl_materials, "accessors": accessors, "bufferViews": views,
           "buffers": [{"byteLength": len(binary)}]}
    if images:
        doc["images"], doc["textures"] = images, textures
        doc["samplers"] = [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}]
    text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    text += b" " * ((4 - len(text) % 4) % 4)
    total = 12 + 8 + len(text) + 8 + len(binary)
    return (struct.pack("<III", GLB_MAGIC, 2, total) + struct.pack("<II", len(text), CHUNK_JSON) + text +
            struct.pack("<II", len(binary), CHUNK_BIN) + bytes(binary))


def read_glb(data, name="model"):
    """Parses a .glb, checks its structure, and returns (document, binary chunk).

    Raises ValueError naming `name` and the fault for anything broken."""
    if len(data) < 12:
        raise ValueError("%s: too short for a glTF binary" % name)
    magic, version, total = struct.unpack("<III", data[:12])
    if magic != GLB_MAGIC:
        raise ValueError("%s: not a glTF binary (wrong magic)" % name)
    if version != 2 or total != len(data):
        raise ValueError("%s: version %d, length %d of %d bytes" % (name, version, total, len(data)))
    jlen, jtype = struct.unpack("<II", data[12:20])
    if jtype != CHUNK_JSON:
        raise ValueError("%s: first chunk is not JSON" % name)
    doc = json.loads(data[20:20 + jlen].decode("utf-8"))
    rest = data[20 + jlen:]
    binary = b""
    if rest:
        blen, btype = struct.unpack("<II", rest[:8])
        if btype != CHUNK_BIN or blen > len(rest) - 8:
            raise ValueError("%s: bad binary chunk" % name)
        binary = rest[8:8 + blen]
    for i, v in enumerate(doc.get("bufferViews", [])):
        if v["byteOffset"] + v["byteLength"] > len(binary):
            raise ValueError("%s: buffer view %d runs past the binary chunk" % (name, i))
    sizes = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}
    widths = {5126: 4, 5123: 2, 5125: 4}
    for i, a in enumerate(doc.get("accessors", [])):
        v = doc["bufferViews"][a["bufferView"]]
        need = a["count"] * sizes[a["type"]] * widths[a["componentType"]]
        if need > v["byteLength"]:
            raise ValueError("%s: accessor %d needs %d bytes, its view has %d" % (name, i, need, v["byteLength"]))
    for m in doc.get("meshes", []):
        for p in m["primitives"]:
            count = doc["accessors"][p["attributes"]["POSITION"]]["count"]
            a = doc["accessors"][p["indices"]]
            v = doc["bufferViews"][a["bufferView"]]
            idx = struct.unpack_from("<%dH" % a["count"], binary, v["byteOffset"])
            if idx and max(idx) >= count:
                raise ValueError("%s: mesh %s indexes past its %d vertices" % (name, m["name"], count))
            if p["material"] >= len(doc.get("materials", [])):
                raise ValueError("%s: mesh %s names a missing material" % (name, m["name"]))
    return doc, binary


def node_names(doc):
    return [n.get("name", "") for n in doc.get("nodes", [])]


def triangle_count(doc):
    return sum(doc["accessors"][p["indices"]]["count"] // 3 for m in doc.get("meshes", []) for p in m["primitives"])
