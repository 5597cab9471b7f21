"""Writes glTF 2.0 binary files (.glb) from meshes, nodes, skins and animations built in Python.

Standard library only. Coordinates are the file format's: right-handed, +Y up, a model facing +Z (its left side
at +X), triangles counter-clockwise seen from outside. The engine mirrors X when it reads them.
"""

import json
import math
import struct
import zlib

FLOAT, UINT16, UINT8 = 5126, 5123, 5121


# ---------------------------------------------------------------- small maths


def quat_from_euler(x, y, z):
    """A rotation quaternion (x, y, z, w) from degrees about X, then Y, then Z applied as Z first, then X, then Y."""

    def axis(ax, deg):
        h = math.radians(deg) / 2.0
        s = math.sin(h)
        return (ax[0] * s, ax[1] * s, ax[2] * s, math.cos(h))

    return quat_mul(axis((0, 1, 0), y), quat_mul(axis((1, 0, 0), x), axis((0, 0, 1), z)))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (
        aw * bx + ax * bw + ay * bz - az * by,
        aw * by - ax * bz + ay * bw + az * bx,
        aw * bz + ax * by - ay * bx + az * bw,
        aw * bw - ax * bx - ay * by - az * bz,
    )


def quat_rotate(q, v):
    x, y, z, w = q
    vx, vy, vz = v
    # v + 2w(q x v) + 2 q x (q x v)
    cx, cy, cz = y * vz - z * vy, z * vx - x * vz, x * vy - y * vx
    cx2, cy2, cz2 = y * cz - z * cy, z * cx - x * cz, x * cy - y * cx
    return (vx + 2 * (w * cx + cx2), vy + 2 * (w * cy + cy2), vz + 2 * (w * cz + cz2))


# ---------------------------------------------------------------- geometry


class Geometry:
    """Vertices (position, normal, uv) with optional bone joints and weights, and triangles."""

    def __init__(self):
        self.positions, self.normals, self.uvs = [], [], []
        self.joints, self.weights = [], []
        self.indices = []

    def add(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.normals += other.normals
        self.uvs += other.uvs
        self.joints += other.joints
        self.weights += other.weights
        self.indices += [base + i for i in other.indices]
        return self

    def transformed(self, rotation=(0, 0, 0, 1), offset=(0, 0, 0)):
        g = Geometry()
        g.positions = [tuple(a + b for a, b in zip(quat_rotate(rotation, p), offset)) for p in self.positions]
        g.normals = [quat_rotate(rotation, n) for n in self.normals]
        g.uvs, g.joints, g.weights, g.indices = list(self.uvs), list(self.joints), list(self.weights), list(self.indices)
        return g

    def skin_to(self, weigh):
        """Sets joints and weights from weigh(position) -> [(joint, weight), ...] (up to four)."""
        self.joints, self.weights = [], []
        for p in self.positions:
            pairs = (list(weigh(p)) + [(0, 0.0)] * 4)[:4]
            total = sum(w for _, w in pairs) or 1.0
            self.joints.append(tuple(j for j, _ in pairs))
            self.weights.append(tuple(w / total for _, w in pairs))
        return self


def box(center, size):
    """An axis-aligned box: four vertices per face with the face's normal, uv 0..1 across each face."""
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    g = Geometry()
    # Each face: normal, and two in-face axes u, v with u x v = normal (counter-clockwise seen from outside).
    faces = [
        ((1, 0, 0), (0, 0, -1), (0, 1, 0)),
        ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
        ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
        ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
        ((0, 0, 1), (1, 0, 0), (0, 1, 0)),
        ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
    ]
    for n, u, v in faces:
        base = len(g.positions)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [(n[i] + su * u[i] + sv * v[i]) for i in range(3)]
            g.positions.append((cx + p[0] * hx, cy + p[1] * hy, cz + p[2] * hz))
            g.normals.append(n)
            g.uvs.append(((su + 1) / 2, (1 - sv) / 2))
        g.indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return g


def cylinder(center, radius, length, axis="y", sides=10, caps=True):
    """A cylinder along an axis ("x", "y" or "z") centred on `center`."""
    g = Geometry()
    half = length / 2
    ring = [(math.cos(2 * math.pi * i / sides), math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    # Built along +Y, then turned onto the axis.
    for i in range(sides):
        (c0, s0), (c1, s1) = ring[i], ring[(i + 1) % sides]
        base = len(g.positions)
        for (c, s), y in (((c0, s0), -half), ((c1, s1), -half), ((c1, s1), half), ((c0, s0), half)):
            g.positions.append((c * radius, y, s * radius))
            g.normals.append((c, 0, s))
            g.uvs.append((i / sides, 0.0 if y < 0 else 1.0))
        # (c0,-h), (c1,-h), (c1,h), (c0,h) winds clockwise from outside for a ring running from +X to +Z: reverse it.
        g.indices += [base, base + 2, base + 1, base, base + 3, base + 2]
    if caps:
        for y, ny in ((half, 1), (-half, -1)):
            centre = len(g.positions)
            g.positions.append((0, y, 0))
            g.normals.append((0, ny, 0))
            g.uvs.append((0.5, 0.5))
            for c, s in ring:
                g.positions.append((c * radius, y, s * radius))
                g.normals.append((0, ny, 0))
                g.uvs.append((0.5 + c / 2, 0.5 + s / 2))
            for i in range(sides):
                a, b = centre + 1 + i, centre + 1 + (i + 1) % sides
                g.indices += [centre, b, a] if ny > 0 else [centre, a, b]
    turn = {"y": (0, 0, 0, 1), "x": quat_from_euler(0, 0, -90), "z": quat_from_euler(90, 0, 0)}[axis]
    return g.transformed(turn, center)


def sphere(center, radius, rings=6, segments=10):
    g = Geometry()
    for r in range(rings + 1):
        phi = math.pi * r / rings
        for s in range(segments + 1):
            theta = 2 * math.pi * s / segments
            n = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
            g.positions.append(tuple(c + radius * k for c, k in zip(center, n)))
            g.normals.append(n)
            g.uvs.append((s / segments, r / rings))
    for r in range(rings):
        for s in range(segments):
            a = r * (segments + 1) + s
            b = a + segments + 1
            g.indices += [a, a + 1, b, a + 1, b + 1, b]
    return g


# ---------------------------------------------------------------- images


def png(width, height, pixel):
    """PNG bytes of an RGBA image; pixel(x, y) -> (r, g, b, a) with y = 0 the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


# ---------------------------------------------------------------- the file


class Document:
    def __init__(self):
        self.gltf = {"asset": {"version": "2.0", "generator": "Tessaryn scripts/tools"}, "scenes": [{"nodes": []}],
                     "scene": 0, "nodes": [], "meshes": [], "materials": [], "accessors": [], "bufferViews": [],
                     "buffers": []}
        self.bin = bytearray()

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.gltf["bufferViews"].append(view)
        return len(self.gltf["bufferViews"]) - 1

    def accessor(self, values, kind, component=FLOAT, target=None, bounds=False, normalized=False):
        """values: a list of tuples (or numbers for SCALAR)."""
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        values = [tuple(item) if isinstance(item, (tuple, list)) else (item,) for item in values]
        flat = [v for item in values for v in item]
        fmt = {FLOAT: "f", UINT16: "H", UINT8: "B"}[component]
        view = self._view(struct.pack("<%d%s" % (len(flat), fmt), *flat), target)
        acc = {"bufferView": view, "componentType": component, "count": len(values), "type": kind}
        if normalized:
            acc["normalized"] = True
        if bounds:
            acc["min"] = [min(item[i] for item in values) for i in range(width)]
            acc["max"] = [max(item[i] for item in values) for i in range(width)]
        self.gltf["accessors"].append(acc)
        return len(self.gltf["accessors"]) - 1

    def material(self, name, color, emissive=None, texture_png=None):
        m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(color), "metallicFactor": 0.0,
                                                    "roughnessFactor": 0.8}}
        if emissive:
            m["emissiveFactor"] = list(emissive)
        if texture_png:
            self.gltf.setdefault("images", []).append(
                {"name": name, "mimeType": "image/png", "bufferView": self._view(texture_png)})
            self.gltf.setdefault("samplers", [{"magFilter": 9728, "minFilter": 9728}])
            self.gltf.setdefault("textures", []).append({"sampler": 0, "source": len(self.gltf["images"]) - 1})
            m["pbrMetallicRoughness"]["baseColorTexture"] = {"index": len(self.gltf["textures"]) - 1}
        self.gltf["materials"].append(m)
        return len(self.gltf["materials"]) - 1

    def mesh(self, name, parts):
        """parts: [(Geometry, material index)]: one primitive each."""
        prims = []
        for g, material in parts:
            attrs = {
                "POSITION": self.accessor(g.positions, "VEC3", target=34962, bounds=True),
                "NORMAL": self.accessor(g.normals, "VEC3", target=34962),
                "TEXCOORD_0": self.accessor(g.uvs, "VEC2", target=34962),
            }
            if g.joints:
                attrs["JOINTS_0"] = self.accessor(g.joints, "VEC4", UINT8, target=34962)
                attrs["WEIGHTS_0"] = self.accessor(g.weights, "VEC4", target=34962)
            component = UINT16 if len(g.positions) < 65536 else 5125
            prim = {"attributes": attrs, "indices": self.accessor(g.indices, "SCALAR", component, target=34963),
                    "material": material}
            prims.append(prim)
        self.gltf["meshes"].append({"name": name, "primitives": prims})
        return len(self.gltf["meshes"]) - 1

    def node(self, name, translation=None, rotation=None, scale=None, mesh=None, skin=None, parent=None):
        n = {"name": name}
        if translation and any(abs(v) > 1e-9 for v in translation):
            n["translation"] = [round(v, 6) for v in translation]
        if rotation and rotation != (0, 0, 0, 1):
            n["rotation"] = [round(v, 6) for v in rotation]
        if scale:
            n["scale"] = list(scale)
        if mesh is not None:
            n["mesh"] = mesh
        if skin is not None:
            n["skin"] = skin
        self.gltf["nodes"].append(n)
        index = len(self.gltf["nodes"]) - 1
        if parent is None:
            self.gltf["scenes"][0]["nodes"].append(index)
        else:
            self.gltf["nodes"][parent].setdefault("children", []).append(index)
        return index

    def skin(self, name, joints, inverse_bind_matrices):
        acc = self.accessor(inverse_bind_matrices, "MAT4")
        self.gltf.setdefault("skins", []).append({"name": name, "joints": joints, "inverseBindMatrices": acc,
                                                   "skeleton": joints[0]})
        return len(self.gltf["skins"]) - 1

    def animation(self, name, channels, loop):
        """channels: [(node, "translation" | "rotation" | "scale", times, values, "LINEAR" | "STEP")]."""
        anim = {"name": name, "channels": [], "samplers": [], "extras": {"loop": loop}}
        for node, path, times, values, interpolation in channels:
            kind = "VEC4" if path == "rotation" else "VEC3"
            anim["samplers"].append({"input": self.accessor(times, "SCALAR", bounds=True),
                                     "output": self.accessor(values, kind), "interpolation": interpolation})
            anim["channels"].append({"sampler": len(anim["samplers"]) - 1, "target": {"node": node, "path": path}})
        self.gltf.setdefault("animations", []).append(anim)

    def glb(self):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.gltf["buffers"] = [{"byteLength": len(self.bin)}]
        doc = {k: v for k, v in self.gltf.items() if v != [] or k == "nodes"}
        text = json.dumps(doc, separators=(",", ":")).encode()
        while len(text) % 4:
            text += b" "
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(self.bin), 0x004E4942) + self.bin
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body

    def write(self, path):
        with open(path, "wb") as f:
            f.write(self.glb())
