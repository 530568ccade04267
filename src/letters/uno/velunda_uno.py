#!/usr/bin/python3
# Speaks to a LibreOffice Writer that accepts UNO connections on a named
# pipe. The address book starts this helper and sends one JSON object per
# line on stdin; every request gets one JSON line on stdout:
# {"ok": true, ...} or {"ok": false, "error": "..."}.
import json
import sys

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
except ImportError:
    sys.stdout.write(json.dumps({"ok": False, "error": "nouno"}) + "\n")
    sys.stdout.flush()
    sys.exit(3)

TEXT_DOCUMENT = "com.sun.star.text.TextDocument"
INPUT_FIELD = "com.sun.star.text.TextField.Input"


def props(**values):
    result = []
    for name, value in values.items():
        p = PropertyValue()
        p.Name = name
        p.Value = value
        result.append(p)
    return tuple(result)


class Writer:
    def __init__(self, pipe):
        self.pipe = pipe
        self.ctx = None
        self.desktop = None
        self.mark = None

    # ---- reaching the office

    def connect(self):
        if self.desktop is not None:
            try:
                self.desktop.getCurrentComponent()
                return True
            except Exception:
                self.desktop = None
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        try:
            self.ctx = resolver.resolve(
                "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
        except NoConnectException:
            return False
        self.desktop = self.ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", self.ctx)
        return True

    def document(self):
        if not self.connect():
            raise Failure("nooffice")
        doc = self.desktop.getCurrentComponent()
        if doc is not None and doc.supportsService(TEXT_DOCUMENT):
            return doc
        # A hidden or headless office may have no current component; take
        # the last Writer document it holds.
        found = None
        components = self.desktop.getComponents().createEnumeration()
        while components.hasMoreElements():
            c = components.nextElement()
            if c.supportsService(TEXT_DOCUMENT):
                found = c
        if found is None:
            raise Failure("nodocument")
        return found

    def view_cursor(self, doc):
        return doc.getCurrentController().getViewCursor()

    # ---- fields: Writer's text input fields, named by their hint

    def input_fields(self, doc):
        fields = []
        e = doc.getTextFields().createEnumeration()
        while e.hasMoreElements():
            f = e.nextElement()
            if f.supportsService(INPUT_FIELD):
                fields.append(f)
        return sort_by_position(doc, fields)

    # ---- requests

    def op_status(self, req):
        if not self.connect():
            return {"running": False, "document": False}
        try:
            self.document()
            return {"running": True, "document": True}
        except Failure:
            return {"running": True, "document": False}

    def op_home(self, req):
        self.view_cursor(self.document()).gotoStart(False)
        return {}

    def op_end(self, req):
        self.view_cursor(self.document()).gotoEnd(False)
        return {}

    def op_mark(self, req):
        doc = self.document()
        cursor = self.view_cursor(doc)
        self.mark = cursor.getText().createTextCursorByRange(cursor.getStart())
        return {}

    def op_back(self, req):
        doc = self.document()
        if self.mark is not None:
            try:
                self.view_cursor(doc).gotoRange(self.mark, False)
            except Exception:
                pass
        return {}

    def op_replace(self, req):
        doc = self.document()
        search = doc.createSearchDescriptor()
        search.SearchString = req["search"]
        search.SearchCaseSensitive = False
        search.SearchRegularExpression = False
        search.SearchWords = False
        found = doc.findAll(search)
        count = found.getCount()
        # Each range gets the value on its own, so that a line break of the
        # value becomes a line break in the text.
        for i in range(count):
            found.getByIndex(i).setString(req["value"])
        return {"count": count}

    def op_fields(self, req):
        doc = self.document()
        return {"fields": [{"name": f.Hint, "value": f.Content}
                           for f in self.input_fields(doc)]}

    def op_setField(self, req):
        doc = self.document()
        fields = self.input_fields(doc)
        index = int(req["index"])
        if index < 0 or index >= len(fields):
            raise Failure("nofield")
        fields[index].Content = req["value"]
        return {}

    def op_noUpdateAtPrint(self, req):
        settings = self.document().createInstance("com.sun.star.text.DocumentSettings")
        settings.FieldAutoUpdate = False
        return {}

    def op_shading(self, req):
        doc = self.document()
        try:
            doc.getCurrentController().getViewSettings().ShowFieldShadings = bool(req["on"])
        except Exception:
            pass
        return {}

    def op_getPrinter(self, req):
        for p in self.document().getPrinter():
            if p.Name == "Name":
                return {"printer": p.Value}
        return {"printer": ""}

    def op_setPrinter(self, req):
        self.document().setPrinter(props(Name=req["printer"]))
        return {}

    def op_print(self, req):
        self.document().print(props(Wait=True))
        return {}

    def op_exportPdf(self, req):
        doc = self.document()
        doc.storeToURL(uno.systemPathToFileUrl(req["path"]),
                       props(FilterName="writer_pdf_Export"))
        return {}

    def op_insertField(self, req):
        doc = self.document()
        cursor = self.view_cursor(doc)
        field = doc.createInstance(INPUT_FIELD)
        field.Hint = req["name"]
        field.Content = ""
        cursor.getText().insertTextContent(cursor, field, False)
        return {}

    def op_text(self, req):
        return {"text": self.document().getText().getString()}

    def op_open(self, req):
        if not self.connect():
            raise Failure("nooffice")
        url = uno.systemPathToFileUrl(req["path"])
        doc = self.desktop.loadComponentFromURL(
            url, "_blank", 0, props(AsTemplate=bool(req.get("template", False))))
        if doc is None:
            raise Failure("noload")
        return {}

    def op_newDocument(self, req):
        if not self.connect():
            raise Failure("nooffice")
        self.desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())
        return {}

    def op_front(self, req):
        doc = self.document()
        window = doc.getCurrentController().getFrame().getContainerWindow()
        window.setVisible(True)
        try:
            window.IsMinimized = False
            if req.get("maximise"):
                window.IsMaximized = True
        except Exception:
            pass
        window.toFront()
        window.setFocus()
        return {}

    def op_paste(self, req):
        doc = self.document()
        frame = doc.getCurrentController().getFrame()
        dispatcher = self.ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.DispatchHelper", self.ctx)
        dispatcher.executeDispatch(frame, ".uno:Paste", "", 0, ())
        return {}

    def op_closeAll(self, req):
        if not self.connect():
            return {}
        components = self.desktop.getComponents().createEnumeration()
        docs = []
        while components.hasMoreElements():
            docs.append(components.nextElement())
        for d in docs:
            try:
                d.setModified(False)
                d.close(True)
            except Exception:
                pass
        return {}

    def op_terminate(self, req):
        if self.connect():
            try:
                self.desktop.terminate()
            except Exception:
                pass
        return {}


class Failure(Exception):
    pass


def sort_by_position(doc, fields):
    # The enumeration of text fields follows no order; sort by anchor.
    text = doc.getText()

    def key_before(a, b):
        try:
            return text.compareRegionStarts(a.getAnchor(), b.getAnchor()) > 0
        except Exception:
            return False

    ordered = []
    for f in fields:
        i = len(ordered)
        while i > 0 and key_before(f, ordered[i - 1]):
            i -= 1
        ordered.insert(i, f)
    return ordered


def main():
    pipe = sys.argv[1] if len(sys.argv) > 1 else "velunda"
    writer = Writer(pipe)
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            req = json.loads(line)
            handler = getattr(writer, "op_" + str(req.get("op")), None)
            if handler is None:
                reply = {"ok": False, "error": "unknown"}
            else:
                reply = handler(req)
                reply["ok"] = True
        except Failure as f:
            reply = {"ok": False, "error": str(f)}
        except Exception as e:
            writer.desktop = None
            reply = {"ok": False, "error": "uno", "detail": str(e)}
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
