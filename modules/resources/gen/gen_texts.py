#!/usr/bin/env python3
"""Generates the text accessor members and the message tables from resources/l10n/*.json.

The Vietnamese file is the source: it holds every key, the placeholders of each parameter
message (name and type, in parameter order) and which keys the accessor offers. The other
locales hold texts only; a key they lack falls back to the Vietnamese text at run time.

Outputs (written only when their content changes, so an unchanged table rebuilds nothing):
  resources/text_key.h     enum TextKey with one value per key of the Vietnamese table
  resources/s_members.inc  the accessor's getters and parameter methods, declared inside S
  s_members.cpp            their bodies: one table lookup each
  text_keys.cpp            key names by index
  messages_<locale>.cpp    one table per locale: a UTF-8 blob, offsets and entry kinds

Entry encoding inside a blob: plain text is stored as is. A parameter message starts with its
argument count (a byte '0'+count), then literal bytes and markers: \\x01 <arg> inserts argument <arg> (a byte '0'+index); \\x02 <arg>
starts a select on argument <arg>, followed by cases "name \\x03 text \\x04" and closed by \\x05.
"""

import argparse
import json
import keyword
import os
import re
import sys

LOCALES = ["vi", "en", "ja", "ko", "zh"]
SOURCE_LOCALE = "vi"

KIND_ABSENT, KIND_PLAIN, KIND_PARAM = 0, 1, 2

CPP_TYPES = {
    "int": "qint64",
    "double": "double",
    "String": "const QString&",
    "Object": "const TextArg&",
}
ARG_EXPR = {
    "int": "QString::number({n})",
    "double": "doubleToText({n})",
    "String": "{n}",
    "Object": "{n}.text()",
}

CPP_RESERVED = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export",
    "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
    "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires",
    "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
    "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while",
    "xor", "xor_eq",
    # Members of S itself and macros Qt defines.
    "load", "current", "of", "maybeOf", "notifier", "text", "message", "signals", "slots",
    "emit", "foreach", "forever",
}


class GenError(Exception):
    pass


def identifier(key):
    """The C++ name of a key: the key itself, with '_' appended where C++ or S reserve it."""
    if not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", key):
        raise GenError(f"key {key!r} is not an identifier")
    return key + "_" if key in CPP_RESERVED else key


def parse_template(key, text):
    """Parses "{name}" and "{name, select, case{text} ... other{text}}"; "{{" and "}}" escape."""
    parts = []
    lit = []
    i = 0
    n = len(text)

    def flush():
        if lit:
            parts.append(("lit", "".join(lit)))
            lit.clear()

    while i < n:
        c = text[i]
        if c == "{" and text.startswith("{{", i):
            lit.append("{")
            i += 2
        elif c == "}" and text.startswith("}}", i):
            lit.append("}")
            i += 2
        elif c == "{":
            flush()
            close = text.find("}", i)
            head = text[i + 1:close] if close >= 0 else ""
            if "," not in head:
                if close < 0 or not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", head):
                    raise GenError(f"{key}: bad placeholder at {i}: {text!r}")
                parts.append(("arg", head))
                i = close + 1
                continue
            m = re.compile(r"\{([A-Za-z][A-Za-z0-9]*), select, ").match(text, i)
            if not m:
                raise GenError(f"{key}: bad select at {i}: {text!r}")
            name = m.group(1)
            i = m.end()
            cases = []
            while True:
                while i < n and text[i] == " ":
                    i += 1
                if i < n and text[i] == "}":
                    i += 1
                    break
                cm = re.compile(r"([A-Za-z0-9_]+)\{").match(text, i)
                if not cm:
                    raise GenError(f"{key}: bad select case at {i}: {text!r}")
                i = cm.end()
                body = []
                # A case body ends at its first "}"; braces cannot stand inside one.
                while i < n:
                    if text[i] == "}":
                        break
                    elif text[i] == "{":
                        raise GenError(f"{key}: braces inside select cases are not supported")
                    else:
                        body.append(text[i])
                        i += 1
                if i >= n:
                    raise GenError(f"{key}: unterminated select case")
                i += 1
                cases.append((cm.group(1), "".join(body)))
            if not any(c == "other" for c, _ in cases):
                raise GenError(f"{key}: select without an 'other' case")
            parts.append(("select", name, cases))
        elif c == "}":
            raise GenError(f"{key}: stray '}}' in {text!r}")
        else:
            lit.append(c)
            i += 1
    flush()
    return parts


def check_text(locale, key, text):
    if any(ord(ch) < 0x20 and ch not in "\n\t" for ch in text):
        raise GenError(f"{locale}:{key}: control character in text")


def encode_entry(locale, key, value, placeholders):
    """Returns (kind, bytes) for one entry."""
    if placeholders is None:
        check_text(locale, key, value)
        return KIND_PLAIN, value.encode("utf-8")
    names = list(placeholders)
    out = bytearray([0x30 + len(names)])  # the message's argument count
    for part in parse_template(f"{locale}:{key}", value):
        if part[0] == "lit":
            check_text(locale, key, part[1])
            out += part[1].encode("utf-8")
            continue
        name = part[1]
        if name not in names:
            raise GenError(f"{locale}:{key}: unknown placeholder {name!r} (has {names})")
        index = names.index(name)
        if part[0] == "arg":
            out += bytes([1, 0x30 + index])
        else:
            out += bytes([2, 0x30 + index])
            for case, text in part[2]:
                check_text(locale, key, text)
                out += case.encode("ascii") + b"\x03" + text.encode("utf-8") + b"\x04"
            out += b"\x05"
    return KIND_PARAM, bytes(out)


def c_string_lines(data):
    """Splits bytes into C string literal lines; keeps UTF-8 as is, escapes the rest."""
    lines = []
    cur = []
    for b in data:
        if b == 0x0A:
            cur.append("\\n")
        elif b in (0x22, 0x5C):
            cur.append("\\" + chr(b))
        elif b == 0x3F:  # avoid trigraphs
            cur.append("\\?")
        elif b < 0x20 or b == 0x7F:
            cur.append("\\%03o" % b)
        else:
            cur.append(None)  # placeholder for raw byte
            cur[-1] = b
        if len(cur) >= 160 and not (isinstance(cur[-1], int) and cur[-1] >= 0x80):
            lines.append(cur)
            cur = []
    if cur:
        lines.append(cur)
    result = []
    for line in lines:
        raw = bytearray()
        for item in line:
            if isinstance(item, int):
                raw.append(item)
            else:
                raw += item.encode("ascii")
        result.append('"' + raw.decode("utf-8") + '"')
    return result


def load_locale(directory, locale):
    path = os.path.join(directory, f"{locale}.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    if doc.get("@@locale") != locale:
        raise GenError(f"{path}: '@@locale' is not {locale!r}")
    texts = {}
    meta = {}
    for k, v in doc.items():
        if k == "@@locale":
            continue
        if k.startswith("@"):
            meta[k[1:]] = v
        elif isinstance(v, str):
            texts[k] = v
        else:
            raise GenError(f"{path}: value of {k!r} is not a text")
    return texts, meta


def write_if_changed(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(content)
    os.replace(tmp, path)


HEADER_NOTE = "// Generated by modules/resources/gen/gen_texts.py from resources/l10n. Do not edit.\n"


def generate(l10n_dir, out_dir):
    vi_texts, vi_meta = load_locale(l10n_dir, SOURCE_LOCALE)
    for k in vi_meta:
        if k not in vi_texts:
            raise GenError(f"vi: metadata for missing key {k!r}")
    others = {loc: load_locale(l10n_dir, loc) for loc in LOCALES if loc != SOURCE_LOCALE}
    # The key space is every key of any table. A key that only another table holds (the Korean
    # table carries a few) has no accessor member: nothing can look it up, but its table keeps it.
    all_keys = set(vi_texts)
    for texts, _ in others.values():
        all_keys |= set(texts)
    keys = sorted(all_keys, key=lambda k: [ord(c) for c in k])
    index = {k: i for i, k in enumerate(keys)}
    placeholders = {k: m["placeholders"] for k, m in vi_meta.items() if "placeholders" in m}
    for k, ph in placeholders.items():
        for name, typ in ph.items():
            if typ not in CPP_TYPES:
                raise GenError(f"vi:{k}: placeholder {name!r} has unknown type {typ!r}")
    accessor = [k for k in keys if k in vi_texts and vi_meta.get(k, {}).get("accessor", True)]
    idents = {}
    for k in keys:
        ident = identifier(k)
        if ident in idents:
            raise GenError(f"keys {k!r} and {idents[ident]!r} map to one identifier")
        idents[ident] = k

    # --- text_key.h
    lines = [HEADER_NOTE, "#pragma once\n\n#include <cstdint>\n\n"]
    lines.append("// One value per key of any message table, in ascending key order.\n")
    lines.append("enum class TextKey : std::uint16_t {\n")
    for k in keys:
        lines.append(f"    {identifier(k)},\n")
    lines.append("};\n\n")
    lines.append(f"inline constexpr int kTextKeyCount = {len(keys)};\n\n")
    lines.append("// The key's name as the message tables spell it.\n")
    lines.append("const char* textKeyName(TextKey key);\n")
    write_if_changed(os.path.join(out_dir, "resources", "text_key.h"), "".join(lines))

    # --- text_keys.cpp
    lines = [HEADER_NOTE, '#include "resources/text_key.h"\n\n', "namespace {\n"]
    lines.append("const char* const kTextKeyNames[] = {\n")
    for k in keys:
        lines.append(f'    "{k}",\n')
    lines.append("};\n}  // namespace\n\n")
    lines.append("const char* textKeyName(TextKey key) {\n")
    lines.append("    return kTextKeyNames[static_cast<int>(key)];\n}\n")
    write_if_changed(os.path.join(out_dir, "text_keys.cpp"), "".join(lines))

    # --- s_members.inc (declarations, included inside class S) and s_members.cpp (bodies).
    # Bodies stay out of the header: every page includes it, and 3,000 inline bodies would
    # double what the header costs each of them to parse.
    decls = [HEADER_NOTE, "// Included inside class S. One member per key that the accessor offers.\n"]
    defs = [HEADER_NOTE, '#include "resources/s.h"\n\n#include "resources/double_text.h"\n\n']
    for k in accessor:
        ident = identifier(k)
        ph = placeholders.get(k)
        fixed = vi_meta.get(k, {}).get("fixedArgs")
        if ph is None:
            decls.append(f"QString {ident}() const;\n")
            defs.append(f"QString S::{ident}() const {{ return text(TextKey::{ident}); }}\n")
        elif fixed is not None:
            if len(fixed) != len(ph):
                raise GenError(f"vi:{k}: fixedArgs do not match its placeholders")
            args = ", ".join("QStringLiteral(" + json.dumps(a, ensure_ascii=False) + ")"
                             for a in fixed)
            decls.append(f"QString {ident}() const;\n")
            defs.append(f"QString S::{ident}() const {{\n"
                        f"    return message(TextKey::{ident}, {{{args}}});\n}}\n")
        else:
            params = []
            exprs = []
            for name, typ in ph.items():
                pname = name + "_" if name in CPP_RESERVED or keyword.iskeyword(name) else name
                params.append(f"{CPP_TYPES[typ]} {pname}")
                exprs.append(ARG_EXPR[typ].format(n=pname))
            decls.append(f"QString {ident}({', '.join(params)}) const;\n")
            defs.append(f"QString S::{ident}({', '.join(params)}) const {{\n"
                        f"    return message(TextKey::{ident}, {{{', '.join(exprs)}}});\n}}\n")
    write_if_changed(os.path.join(out_dir, "resources", "s_members.inc"), "".join(decls))
    write_if_changed(os.path.join(out_dir, "s_members.cpp"), "".join(defs))

    # --- messages_<locale>.cpp
    report = {}
    for locale in LOCALES:
        texts, meta = (vi_texts, vi_meta) if locale == SOURCE_LOCALE else others[locale]
        if locale != SOURCE_LOCALE and meta:
            raise GenError(f"{locale}: only the Vietnamese table carries metadata")
        kinds = [KIND_ABSENT] * len(keys)
        blobs = [b""] * len(keys)
        for k, v in texts.items():
            if k not in vi_texts and k in placeholders:
                raise GenError(f"{locale}: parameter key {k!r} is not in the Vietnamese table")
            kind, data = encode_entry(locale, k, v, placeholders.get(k))
            kinds[index[k]] = kind
            blobs[index[k]] = data
        offsets = [0]
        for b in blobs:
            offsets.append(offsets[-1] + len(b))
        suffix = locale.capitalize()
        out = [HEADER_NOTE, '#include "message_table_data.h"\n\n', "namespace {\n\n"]
        out.append(f"const char kBlob{suffix}[] =\n")
        any_line = False
        for k, b in zip(keys, blobs):
            if not b:
                continue
            for line in c_string_lines(b):
                out.append("    " + line + "\n")
                any_line = True
        if not any_line:
            out.append('    ""\n')
        out.append("    ;\n\n")
        out.append(f"const std::uint32_t kOffsets{suffix}[] = {{\n")
        for i in range(0, len(offsets), 12):
            out.append("    " + ", ".join(str(o) for o in offsets[i:i + 12]) + ",\n")
        out.append("};\n\n")
        out.append(f"const std::uint8_t kKinds{suffix}[] = {{\n")
        for i in range(0, len(kinds), 40):
            out.append("    " + ",".join(str(x) for x in kinds[i:i + 40]) + ",\n")
        out.append("};\n\n}  // namespace\n\n")
        plain = sum(1 for x in kinds if x == KIND_PLAIN)
        param = sum(1 for x in kinds if x == KIND_PARAM)
        out.append(f"extern const RawMessageTable kRawMessages{suffix};\n")
        out.append(f'const RawMessageTable kRawMessages{suffix} = {{"{locale}", kBlob{suffix}, '
                   f"kOffsets{suffix}, kKinds{suffix}, {len(keys)}}};\n")
        write_if_changed(os.path.join(out_dir, f"messages_{locale}.cpp"), "".join(out))
        report[locale] = (plain + param, param)
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--l10n-dir", required=True)
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--report", action="store_true", help="print the key counts per locale")
    args = parser.parse_args()
    try:
        report = generate(args.l10n_dir, args.out_dir)
    except (GenError, OSError, ValueError) as e:
        print(f"gen_texts: error: {e}", file=sys.stderr)
        return 1
    if args.report:
        for locale, (total, param) in report.items():
            print(f"{locale}: {total} keys, {param} parameter messages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
