#!/usr/bin/env python3
"""scripts/check_layers on small planted trees: a tree that follows the direction passes, each
wrong include fails with its file, line and edge. Usage: check_layers_test.py PATH_TO_SCRIPT"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

# A tree that follows the direction, with every layer and both kinds of include.
GOOD = {
    "platform/core/scene.hpp": "#pragma once\n#include <vector>\n",
    "platform/CMakeLists.txt": "platform_module(core LIBS fmt::fmt)\nplatform_module(render USES core PRIVATE_LIBS SDL2::SDL2)\n"
    "platform_module(ui USES render)\n",
    "platform/render/sdl_renderer.cpp": '#include "platform/core/scene.hpp"\n#include <SDL.h>\n',
    "platform/render/camera.hpp": "#pragma once\n",
    # core through render: what a module uses, it may reach through.
    "platform/ui/canvas.hpp": '#include "platform/render/camera.hpp"\n#include "platform/core/scene.hpp"\n',
    "toolkit/pool.hpp": '#include "platform/core/scene.hpp"\n',
    "config/table.hpp": '#include "platform/core/scene.hpp"\n',
    "battle/items/item.cpp": '#include "battle/items/item.hpp"\n#include "config/table.hpp"\n'
    '#include "toolkit/pool.hpp"\n#include "item.hpp"\n',
    "battle/items/item.hpp": "#pragma once\n",
    "game/store.cpp": '#include "battle/items/item.hpp"\n#include "platform/core/scene.hpp"\n',
    "screens/store_ui.cpp": '#include "game/store.hpp"\n',
    "app/main.cpp": '#include "screens/store_ui.hpp"\n#include "battle/items/item.hpp"\n',
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_follows_the_direction_passes(self):
        code, err = run(GOOD)
        self.assertEqual(code, 0, err)
        self.assertEqual(err, "")

    def test_each_wrong_include_fails_naming_file_line_and_edge(self):
        cases = [
            # (file, its text, what the line must say)
            ("battle/grid/inventory.cpp", '#include "battle/items/item.hpp"\n#include "game/store.hpp"\n',
             'battle/grid/inventory.cpp:2: battle -> game ("game/store.hpp")'),
            ("config/table.cpp", '  #  include "toolkit/pool.hpp"\n', 'config/table.cpp:1: config -> toolkit'),
            ("toolkit/pool.cpp", '#include "config/table.hpp"\n', "toolkit/pool.cpp:1: toolkit -> config"),
            ("platform/core/scene.cpp", '#include "battle/items/item.hpp"\n', "platform/core/scene.cpp:1: platform -> battle"),
            ("game/store.cpp", '#include "screens/store_ui.hpp"\n', "game/store.cpp:1: game -> screens"),
            # Modules of the platform by their links in platform/CMakeLists.txt, headers too.
            ("platform/core/events.hpp", '#include "platform/ui/canvas.hpp"\n',
             'platform/core/events.hpp:1: platform/core -> platform/ui ("platform/ui/canvas.hpp")'),
            ("platform/render/layers.cpp", '#include "platform/ui/canvas.hpp"\n',
             "platform/render/layers.cpp:1: platform/render -> platform/ui"),
            # Found beside the including file, as the compiler would.
            ("battle/items/use.cpp", '#include "../../game/store.cpp"\n', "battle/items/use.cpp:1: battle -> game"),
            ("battle/items/skin.cpp", "#include <SDL.h>\n", "battle/items/skin.cpp:1: battle -> <SDL.h>"),
            ("game/save.cpp", "#include <sqlite3.h>\n", "game/save.cpp:1: game -> <sqlite3.h>"),
        ]
        for path, text, said in cases:
            with self.subTest(path=path):
                code, err = run({**GOOD, path: text})
                self.assertEqual(code, 1, err)
                self.assertIn(said, err)
                self.assertEqual(len(err.strip().splitlines()), 2, err)  # the one line and the count

    def test_every_wrong_include_is_named(self):
        code, err = run({**GOOD, "battle/a.cpp": '#include "game/x.hpp"\n#include "screens/y.hpp"\n'})
        self.assertEqual(code, 1)
        self.assertIn("battle/a.cpp:1: battle -> game", err)
        self.assertIn("battle/a.cpp:2: battle -> screens", err)
        self.assertIn("2 include(s) against the direction", err)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
