#pragma once

class ObjectContext;

// The repair run at every start: at least one accommodation exists, every
// accommodation has a giteID, and every stay without one belongs to the first
// accommodation.
struct GiteBootstrap
{
    struct Result
    {
        int gites = 0;
        int reservationsRattachees = 0;
        bool saved = false;
    };
    static Result run(ObjectContext& context);
};
