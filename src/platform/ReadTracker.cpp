/*
 * Merges read sets and keeps the chain of live trackers. Each constructor saves the active tracker
 * and each destructor restores it, then passes its reads outward, so trackers must end in reverse
 * order of creation.
 */
#include "platform/ReadTracker.h"

#include "platform/ObjectContext.h"

#include <algorithm>

void ReadSet::add(const ReadSet& other)
{
    if (other.m_everything || other.m_context != m_context) {
        m_everything = true;
        return;
    }
    const size_t n = std::min(m_words.size(), other.m_words.size());
    for (size_t i = 0; i < n; ++i)
        m_words[i] |= other.m_words[i];
}

ReadTracker::ReadTracker(const ObjectContext& context) : m_outer(s_active)
{
    m_reads.m_context = &context;
    // Rounded up to whole 64-bit words: 65 slots take two.
    m_reads.m_words.assign((context.slotCount() + 63) / 64, 0);
    s_active = this;
}

ReadTracker::~ReadTracker()
{
    s_active = m_outer;
    if (m_outer)
        m_outer->m_reads.add(m_reads);
}
