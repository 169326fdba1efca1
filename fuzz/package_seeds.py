#!/usr/bin/env python3
# Makes the seed corpus of the package reader harness: deck packages in
# each collection form, built from the published collection schema (a
# legacy col table with JSON note types and decks, or notetypes and decks
# tables, zstd-compressed), a zip without a collection and a damaged one.
# Run from anywhere; needs the zstd program.
import json, os, sqlite3, subprocess, tempfile, zipfile
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'package_reader') + '/'
NOTES = "CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not null, usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer not null, flags integer not null, data text not null);CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer not null, mod integer not null, usn integer not null, type integer not null, queue integer not null, due integer not null, ivl integer not null, factor integer not null, reps integer not null, lapses integer not null, left integer not null, odue integer not null, odid integer not null, flags integer not null, data text not null);"
COL = "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not null, ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text not null, models text not null, decks text not null, dconf text not null, tags text not null);"
notes = [(1, "What is a <b>cell</b>?\x1fThe unit of life", 10), (2, "{{c1::Paris}} is in {{c2::France::country}}\x1fextra", 20), (1, "Flag? <img src=\"a.png\">\x1f[sound:b.mp3]Blue &amp; red", 20)]
def add_notes(db):
    db.executescript(NOTES)
    for k, (mid, flds, did) in enumerate(notes):
        db.execute("INSERT INTO notes VALUES (?, ?, ?, 0, -1, '', ?, '', 0, 0, '')", (k + 1, 'g%d' % k, mid, flds))
        db.execute("INSERT INTO cards VALUES (?, ?, ?, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, '')", (k + 1, k + 1, did))
def build(path, newest):
    if os.path.exists(path): os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size=512")
    db.executescript(COL)
    if newest:
        db.execute("INSERT INTO col VALUES (1,0,0,0,18,0,0,0,'','','','','')")
        db.executescript("CREATE TABLE notetypes (id integer not null primary key, name text not null, mtime_secs integer not null, usn integer not null, config blob not null);CREATE TABLE decks (id integer primary key not null, name text not null, mtime_secs integer not null, usn integer not null, common blob not null, kind blob not null);")
        db.execute("INSERT INTO notetypes VALUES (1, 'Basic', 0, 0, ?)", (b'\x1a\x03css',))
        db.execute("INSERT INTO notetypes VALUES (2, 'Cloze', 0, 0, ?)", (b'\x08\x01\x1a\x03css',))
        db.execute("INSERT INTO decks VALUES (10, 'Bio\x1fCells', 0, 0, x'', x'')")
        db.execute("INSERT INTO decks VALUES (20, 'Geo', 0, 0, x'', x'')")
    else:
        models = {"1": {"id": 1, "name": "Basic", "type": 0}, "2": {"id": 2, "name": "Cloze", "type": 1}}
        decks = {"10": {"id": 10, "name": "Bio::Cells"}, "20": {"id": 20, "name": "Geo"}}
        db.execute("INSERT INTO col VALUES (1,0,0,0,11,0,0,0,'{}',?,?,'{}','{}')", (json.dumps(models), json.dumps(decks)))
    add_notes(db)
    db.commit(); db.execute("VACUUM"); db.close()
    return open(path, 'rb').read()
os.chdir(tempfile.mkdtemp())
legacy = build('legacy.db', False)
newest = build('newest.db', True)
subprocess.run(['zstd', '-q', '-f', '-19', 'newest.db', '-o', 'newest.zst'], check=True)
packed = open('newest.zst', 'rb').read()
def zipped(name, members, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(out + name, 'w', method) as z:
        for n, b in members: z.writestr(n, b)
zipped('legacy_anki2.apkg', [('collection.anki2', legacy), ('media', '{}')])
zipped('later_anki21_stored.apkg', [('collection.anki21', legacy)], zipfile.ZIP_STORED)
zipped('newest_anki21b.apkg', [('collection.anki2', legacy), ('collection.anki21b', packed)])
zipped('no_collection.apkg', [('media', '{}')])
open(out + 'damaged_zip.apkg', 'wb').write(b'PK\x03\x04' + b'\x00' * 30)
