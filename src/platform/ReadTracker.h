#pragma once

#include <QtGlobal>

#include <vector>

class ObjectContext;

// What a computation read from one context's records: which keys
// (attributes, to-one links and through them the to-many lists) of which
// entity, which entities' sets of records (a fetch, a count, a record's
// state or id) and their pending state. A read of another context, or of
// something no key names (the pending changes, a save under way), makes the
// set cover everything: the result then holds for one generation only.
class ReadSet
{
public:
    void note(const ObjectContext* context, quint32 slot)
    {
        if (Q_UNLIKELY(context != m_context)) {
            m_everything = true;
            return;
        }
        m_words[slot >> 6] |= quint64(1) << (slot & 63);
    }
    void noteEverything() { m_everything = true; }
    void add(const ReadSet& other);

    const ObjectContext* context() const { return m_context; }
    bool everything() const { return m_everything; }
    const std::vector<quint64>& words() const { return m_words; }

private:
    friend class ReadTracker;
    const ObjectContext* m_context = nullptr;
    bool m_everything = false;
    std::vector<quint64> m_words; // one bit per slot of the context
};

// Notes every read of a record of its context while it lives, for a cache
// to tell later whether what it computed still holds (see GenerationCache).
// Trackers nest: what an inner one read, the outer one read too. Main
// thread only; with no tracker alive a read costs one test of a pointer.
class ReadTracker
{
public:
    explicit ReadTracker(const ObjectContext& context);
    ~ReadTracker();
    ReadTracker(const ReadTracker&) = delete;
    ReadTracker& operator=(const ReadTracker&) = delete;

    const ReadSet& reads() const { return m_reads; }

    static bool active() { return s_active != nullptr; }
    static void note(const ObjectContext* context, quint32 slot)
    {
        if (Q_UNLIKELY(s_active))
            s_active->m_reads.note(context, slot);
    }
    // A result taken from a cache counts as reading what it was computed from.
    static void noteReads(const ReadSet& reads)
    {
        if (Q_UNLIKELY(s_active))
            s_active->m_reads.add(reads);
    }
    static void noteEverything()
    {
        if (Q_UNLIKELY(s_active))
            s_active->m_reads.noteEverything();
    }

private:
    // Hidden when the libraries are linked into one program: read
    // PC-relative, with no look-up through the GOT. Shared libraries must
    // see one and the same variable.
#ifdef TAVRONIK_SHARED_LIBS
    static inline ReadTracker* s_active = nullptr;
#else
    Q_DECL_HIDDEN static inline ReadTracker* s_active = nullptr;
#endif
    ReadTracker* m_outer = nullptr;
    ReadSet m_reads;
};
