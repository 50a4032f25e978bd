// goods receipt postings: to be written
