"""The project's own small mesh tool: building blocks, procedural textures and a glTF 2.0 binary writer.

Only the Python standard library is used, so that the models rebuild on any machine with python3 and
no modelling program. Every output is deterministic: the same scripts write the same bytes.
"""
