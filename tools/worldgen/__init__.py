"""One module per script kind; see tools/worldgen.py."""
