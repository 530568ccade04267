#!/usr/bin/env python3
# Writes the two shipped letter templates as LibreOffice text templates
# (.ott): a private letter and a serial letter, whose named text input
# fields the letter commands fill. Usage: make_templates.py <folder>
import os
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

MIME = "application/vnd.oasis.opendocument.text-template"

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.3">
<office:font-face-decls/>
<office:automatic-styles>
 <style:style style:name="P1" style:family="paragraph">
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="11pt"/>
 </style:style>
 <style:style style:name="P2" style:family="paragraph">
  <style:paragraph-properties fo:text-align="end"/>
  <style:text-properties fo:font-size="11pt"/>
 </style:style>
 <style:style style:name="P3" style:family="paragraph">
  <style:text-properties fo:font-size="11pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="P4" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="2.5cm"/>
  <style:text-properties fo:font-size="11pt"/>
 </style:style>
</office:automatic-styles>
<office:body><office:text>
"""
TAIL = "</office:text></office:body></office:document-content>\n"

MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="%s"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
""" % MIME


def field(name):
    return "<text:text-input text:description=%s></text:text-input>" % quoteattr(name)


def para(style, *parts):
    return '<text:p text:style-name="%s">%s</text:p>\n' % (style, "".join(parts))


def private_letter():
    return "".join([
        para("P1", escape("Absender: Vorname Name, Straße 1, 12345 Ort")),
        para("P4", field("EmpfängerAlles_")),
        para("P2", "<text:date/>"),
        para("P1", escape("Ihr Zeichen: "), field("Bezug_")),
        para("P3", field("Betreff_")),
        para("P1"),
        para("P1", field("Anrede_")),
        para("P1"),
        para("P1", escape("Mit freundlichen Grüßen")),
    ])


def serial_letter():
    return "".join([
        para("P1", escape("Absender: Vorname Name, Straße 1, 12345 Ort")),
        para("P4", field("EmpfängerAlles_")),
        para("P2", "<text:date/>"),
        para("P3", escape("Betreff")),
        para("P1"),
        para("P1", field("Anrede_")),
        para("P1"),
        para("P1", escape("Mit freundlichen Grüßen")),
    ])


def write(path, body):
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), MIME, compress_type=zipfile.ZIP_STORED)
        z.writestr("content.xml", HEAD + body + TAIL, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("META-INF/manifest.xml", MANIFEST, compress_type=zipfile.ZIP_DEFLATED)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "Pr-Brief.ott"), private_letter())
    write(os.path.join(folder, "Sr-Brief.ott"), serial_letter())


if __name__ == "__main__":
    main()
