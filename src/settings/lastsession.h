#pragma once

#include <QList>
#include <QString>

// One document of the last session: its file and where its view stood.
struct SessionDocument {
    QString path;       // absolute
    int cursor = 0;     // the cursor's position in the text
    int horizontal = 0; // the scroll bars' values
    int vertical = 0;

    bool operator==(const SessionDocument& other) const
    {
        return path == other.path && cursor == other.cursor && horizontal == other.horizontal &&
               vertical == other.vertical;
    }
};

// The documents open when the program last quit, in tab order, kept in "session.set" beside
// extra.set so that "Reopen the documents of the last session at start" finds them again. Only
// paths and view positions: never any text. The file is private to the user, since the names of
// the files one works on are nobody else's business.
class LastSession {
public:
    LastSession();

    QString path; // the session file; never written into it

    QList<SessionDocument> documents;
    int current = -1; // index in documents of the current tab; -1: none of them

    // Reads the file. A missing file gives an empty session. A file that is not this program's
    // session text leaves the session empty and returns false; a line naming no usable file (not
    // absolute, control characters) or with numbers out of range is left out. Damage goes to the
    // error log, never to the user.
    bool load();
    // Writes the session, replacing the file only once all was written, and narrows it to 0600.
    bool save() const;
    // Forgets the session on disk: nothing to reopen at the next start.
    void remove() const;
};
