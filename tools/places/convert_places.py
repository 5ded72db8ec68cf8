#!/usr/bin/env python3
"""Converts the place-name source data into the two files that ヴェルト embeds.

    tools/places/convert_places.py SOURCE_FOLDER OUTPUT_FOLDER

SOURCE_FOLDER holds japan-municipalities.geojson and world-cities.tsv; OUTPUT_FOLDER gets
japan-municipalities.bin and world-cities.bin, laid out as places/japan_municipalities.cpp
and places/world_cities.cpp read them. Only the standard library is used.
"""

import bisect
import json
import math
import struct
import sys
from pathlib import Path

UNITS = 100_000  # coordinates are kept as whole 1e-5 degrees

# Japan: the grid that sends a point to the municipalities worth testing, and the bands in
# which each municipality's edges are filed for the ray cast.
GRID_LAT0, GRID_LON0 = 20 * UNITS, 122 * UNITS
GRID_ROWS, GRID_COLS = 270, 330
CELL = 10_000  # 0.1 degree
BAND = 1_000   # 0.01 degree
# More than 1 km in either direction anywhere in Japan (1 km is 0.0130 degree of longitude at 46 degrees north).
MARGIN = 1_350

CITY_ROW = 10_000  # 0.1 degree of latitude per row of the world list
CITY_ROWS = 180 * UNITS // CITY_ROW
# Each row says where its places cross every second degree of longitude from -180, so that a
# search starts near the point rather than halving its way along the row.
CITY_STRIP = 2 * UNITS
CITY_STRIPS = 360 * UNITS // CITY_STRIP

NOTHING_NEAR = 0xFFFFFFFF
WHOLLY_INSIDE = 0x80000000
RUN_START_BITS = 20
RUN_MAX = (1 << (32 - RUN_START_BITS)) - 1


def to_units(value):
    return int(round(value * UNITS))


def load_municipalities(path):
    features = []
    with open(path, encoding="utf-8") as source:
        collection = json.load(source)
    for feature in collection["features"]:
        properties = feature["properties"]
        geometry = feature["geometry"]
        polygons = geometry["coordinates"]
        if geometry["type"] == "Polygon":
            polygons = [polygons]
        rings = []
        for polygon in polygons:
            for ring in polygon:
                rings.append([(to_units(lat), to_units(lng)) for lng, lat in ring])
        features.append((int(properties["code"]), properties["display"], rings))
    features.sort(key=lambda f: f[0])
    return features


def edge_crosses_row(a, b, y):
    """The ray-cast crossing rule of places/polygon_test.h: the lower end is inside the band, the upper one not."""
    low, high = (a, b) if a[0] < b[0] else (b, a)
    if not (low[0] <= y < high[0]):
        return None
    return low[1] + (high[1] - low[1]) * (y - low[0]) / (high[0] - low[0])


def convert_japan(features):
    vertices = []
    rings = []
    feature_rows = []
    band_starts = []
    band_runs = []
    strings = bytearray()
    cell_features = [set() for _ in range(GRID_ROWS * GRID_COLS)]
    row_edges = [[] for _ in range(GRID_ROWS)]  # edges crossing each grid row's centre line

    for index, (code, display, feature_rings) in enumerate(features):
        first_ring = len(rings)
        lats = [p[0] for ring in feature_rings for p in ring]
        lngs = [p[1] for ring in feature_rings for p in ring]
        min_lat, max_lat, min_lng, max_lng = min(lats), max(lats), min(lngs), max(lngs)
        band0 = (min_lat - GRID_LAT0) // BAND
        band_count = (max_lat - GRID_LAT0) // BAND - band0 + 1
        bands = [[] for _ in range(band_count)]
        for ring in feature_rings:
            start = len(vertices)
            rings.append((start, len(ring)))
            vertices.extend(ring)
            for i in range(len(ring) - 1):
                a, b = ring[i], ring[i + 1]
                edge = start + i
                low_band = (min(a[0], b[0]) - GRID_LAT0) // BAND - band0
                high_band = (max(a[0], b[0]) - GRID_LAT0) // BAND - band0
                for band in range(low_band, high_band + 1):
                    runs = bands[band]
                    if runs and runs[-1][0] + runs[-1][1] == edge and runs[-1][1] < RUN_MAX:
                        runs[-1][1] += 1
                    else:
                        runs.append([edge, 1])
                lat_lo, lat_hi = min(a[0], b[0]) - MARGIN, max(a[0], b[0]) + MARGIN
                lng_lo, lng_hi = min(a[1], b[1]) - MARGIN, max(a[1], b[1]) + MARGIN
                for row in range(max(0, (lat_lo - GRID_LAT0) // CELL), min(GRID_ROWS - 1, (lat_hi - GRID_LAT0) // CELL) + 1):
                    for col in range(max(0, (lng_lo - GRID_LON0) // CELL), min(GRID_COLS - 1, (lng_hi - GRID_LON0) // CELL) + 1):
                        cell_features[row * GRID_COLS + col].add(index)
                row_lo = max(0, (min(a[0], b[0]) - GRID_LAT0 - CELL // 2) // CELL)
                row_hi = min(GRID_ROWS - 1, (max(a[0], b[0]) - GRID_LAT0 - CELL // 2) // CELL + 1)
                for row in range(row_lo, row_hi + 1):
                    row_edges[row].append((index, a, b))
        encoded = display.encode("utf-8")
        feature_rows.append((code, len(strings), len(encoded), first_ring, len(feature_rings),
                             min_lat, min_lng, max_lat, max_lng, band0, len(band_starts), band_count))
        strings += encoded
        for runs in bands:
            band_starts.append(len(band_runs))
            for edge, count in runs:
                assert edge < (1 << RUN_START_BITS)
                band_runs.append(edge | (count << RUN_START_BITS))
        band_starts.append(len(band_runs))

    # The municipalities that hold each cell's centre, by a scan along the centre line of each row.
    centre_holders = [set() for _ in range(GRID_ROWS * GRID_COLS)]
    for row in range(GRID_ROWS):
        y = GRID_LAT0 + row * CELL + CELL // 2
        crossings = {}
        for index, a, b in row_edges[row]:
            x = edge_crosses_row(a, b, y)
            if x is not None:
                crossings.setdefault(index, []).append(x)
        for index, xs in crossings.items():
            xs.sort()
            for left, right in zip(xs[0::2], xs[1::2]):
                first = max(0, math.ceil((left - GRID_LON0 - CELL // 2) / CELL))
                last = min(GRID_COLS - 1, math.ceil((right - GRID_LON0 - CELL // 2) / CELL) - 1)
                for col in range(first, last + 1):
                    centre_holders[row * GRID_COLS + col].add(index)

    cells = []
    candidates = []
    for near, holders in zip(cell_features, centre_holders):
        if not near:
            cells.append(WHOLLY_INSIDE | min(holders) if holders else NOTHING_NEAR)
            continue
        listed = sorted(near | holders)
        cells.append(len(candidates))
        candidates.append(len(listed))
        candidates.extend(listed)

    header = struct.pack("<4s14I", b"VJP1", len(features), len(rings), len(vertices), len(band_starts),
                         len(band_runs), len(candidates), len(strings), GRID_LAT0, GRID_LON0, GRID_ROWS,
                         GRID_COLS, CELL, BAND, MARGIN)
    body = bytearray(header)
    for row in feature_rows:
        body += struct.pack("<5I4i3I", *row)
    for start, count in rings:
        body += struct.pack("<2I", start, count)
    for lat, lng in vertices:
        body += struct.pack("<2i", lat, lng)
    body += struct.pack(f"<{len(band_starts)}I", *band_starts)
    body += struct.pack(f"<{len(band_runs)}I", *band_runs)
    body += struct.pack(f"<{len(cells)}I", *cells)
    body += struct.pack(f"<{len(candidates)}I", *candidates)
    body += strings
    return bytes(body)


def convert_world(path):
    cities = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            lat, lng, country, name = line.rstrip("\n").split("\t")
            cities.append((to_units(float(lat)), to_units(float(lng)), country, name))
    countries = sorted({c[2] for c in cities})
    country_index = {code: i for i, code in enumerate(countries)}
    row_of = lambda lat: min(CITY_ROWS - 1, (lat + 90 * UNITS) // CITY_ROW)
    cities.sort(key=lambda c: (row_of(c[0]), c[1], c[0], c[2], c[3]))
    row_starts = [0] * (CITY_ROWS + 1)
    for lat, _, _, _ in cities:
        row_starts[row_of(lat) + 1] += 1
    for row in range(CITY_ROWS):
        row_starts[row + 1] += row_starts[row]
    strip_starts = []
    for row in range(CITY_ROWS):
        longitudes = [c[1] for c in cities[row_starts[row]:row_starts[row + 1]]]
        for strip in range(CITY_STRIPS):
            strip_starts.append(bisect.bisect_left(longitudes, -180 * UNITS + strip * CITY_STRIP))
        strip_starts.append(len(longitudes))
    names = bytearray()
    name_starts = []
    for city in cities:
        name_starts.append(len(names))
        names += city[3].encode("utf-8")
    name_starts.append(len(names))

    header = struct.pack("<4s6I", b"VWC2", len(cities), len(countries), CITY_ROW, CITY_ROWS, CITY_STRIP, len(names))
    body = bytearray(header)
    body += "".join(countries).encode("ascii")
    body += struct.pack(f"<{CITY_ROWS + 1}I", *row_starts)
    body += struct.pack(f"<{len(strip_starts)}H", *strip_starts)
    body += struct.pack(f"<{len(cities)}i", *(c[0] for c in cities))
    body += struct.pack(f"<{len(cities)}i", *(c[1] for c in cities))
    body += struct.pack(f"<{len(cities) + 1}I", *name_starts)
    body += bytes(country_index[c[2]] for c in cities)
    body += names
    return bytes(body)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    japan = convert_japan(load_municipalities(source / "japan-municipalities.geojson"))
    (output / "japan-municipalities.bin").write_bytes(japan)
    world = convert_world(source / "world-cities.tsv")
    (output / "world-cities.bin").write_bytes(world)
    print(f"japan-municipalities.bin {len(japan):,} bytes, world-cities.bin {len(world):,} bytes")


if __name__ == "__main__":
    main()
